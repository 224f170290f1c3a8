## The demo of run-demo: it runs through and writes its pictures.

%!test
%! addpath (fullfile (getenv ("VBX_SOURCE_DIR"), "examples"));
%! folder = tempname ();
%! unwind_protect
%!   report = evalc ("files = vbx_demo (folder);");
%!   names = {"original.png", "noisy.png", "filtered_type0.png", "filtered_type1.png", ...
%!            "filtered_type2.png", "filtered_type3.png"};
%!   ## The panel needs gnuplot to be drawn without a display.
%!   if (! isempty (file_in_path (getenv ("PATH"), "gnuplot")))
%!     names{end + 1} = "panel.png";
%!   endif
%!   assert (files, fullfile (folder, names));
%!   for k = 1:numel (files)
%!     assert (strfind (report, files{k}) > 0);
%!     if (k < 7)
%!       assert (size (imread (files{k})), [120 160]);
%!     endif
%!   endfor
%!   assert (strfind (report, "vbx_direct: 31 x 41 components") > 0);
%!   assert (isempty (strfind (report, "warning")));
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir (false, "local");
%!   if (exist (folder, "dir"))
%!     rmdir (folder, "s");
%!   endif
%! end_unwind_protect

## A picture file of the user's own: colour is taken as grey.
%!test
%! addpath (fullfile (getenv ("VBX_SOURCE_DIR"), "examples"));
%! folder = tempname ();
%! unwind_protect
%!   mkdir (folder);
%!   [x, y] = meshgrid (0:39, 0:29);
%!   picturefile = fullfile (folder, "colour.png");
%!   imwrite (cat (3, x / 39, y / 29, 0.5 * ones (30, 40)), picturefile);
%!   report = evalc ("files = vbx_demo (folder, picturefile);");
%!   assert (size (imread (files{1})), [30 40]);
%!   assert (size (imread (files{3})), [30 40]);
%!   assert (strfind (report, "30 x 40, taken as grey") > 0);
%!   assert (strfind (report, "vbx_direct: 9 x 11 components") > 0);
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir (false, "local");
%!   if (exist (folder, "dir"))
%!     rmdir (folder, "s");
%!   endif
%! end_unwind_protect
