## The demo of run-demo: it runs through and writes its pictures.

%!test
%! addpath (fullfile (getenv ("VBX_SOURCE_DIR"), "examples"));
%! folder = tempname ();
%! unwind_protect
%!   report = evalc ("files = vbx_demo (folder);");
%!   assert (numel (files), 5);
%!   for k = 1:numel (files)
%!     assert (size (imread (files{k})), [120 160]);
%!     assert (strfind (report, files{k}) > 0);
%!   endfor
%!   assert (strfind (report, "vbx_direct: 31 x 41 components") > 0);
%!   assert (isempty (strfind (report, "warning")));
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir (false, "local");
%!   if (exist (folder, "dir"))
%!     rmdir (folder, "s");
%!   endif
%! end_unwind_protect
