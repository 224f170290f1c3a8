## make_vbx builds both plug-ins with Octave's own mex into a folder that,
## added to the path, serves vbx_direct and vbx_filter.

%!test
%! source = getenv ("VBX_SOURCE_DIR");
%! addpath (fullfile (source, "mex"));
%! folder = tempname ();
%! unwind_protect
%!   assert (make_vbx (folder), folder);
%!   for name = {"vbx_direct", "vbx_filter"}
%!     assert (exist (fullfile (folder, [name{1} "." mexext()]), "file"), 3);
%!     assert (exist (fullfile (folder, [name{1} ".m"]), "file"), 2);
%!   endfor
%!   addpath (folder);
%!   assert (which ("vbx_direct"), fullfile (folder, ["vbx_direct." mexext()]));
%!   assert (which ("vbx_filter"), fullfile (folder, ["vbx_filter." mexext()]));
%!   p = test_picture (30, 40);
%!   assert (vbx_direct (p, [4 3], 3)(:), library_result ("direct", p, [4 3], [], 3));
%!   assert (vbx_direct (p, [4 3], 0)(:), library_result ("direct", p, [4 3], [], 0));
%!   assert (vbx_filter (p, [4 3], [1 2], 1)(:), library_result ("filter", p, [4 3], [1 2], 1));
%!   assert (size (vbx_direct (1:10, 3, 3)), [1 4]);
%!   fail ("vbx_direct (1:10, 3, 1)", "warning", "Four input arguments required");
%!   assert (strfind (help ("vbx_direct"), "VBX_DIRECT(X, H, L, T)") > 0);
%!   assert (strfind (help ("vbx_filter"), "Wrong size of lateral triangle  widths.") > 0);
%! unwind_protect_cleanup
%!   if (any (strcmp (folder, strsplit (path (), pathsep ()))))
%!     rmpath (folder);
%!   endif
%!   confirm_recursive_rmdir (false, "local");
%!   if (exist (folder, "dir"))
%!     rmdir (folder, "s");
%!   endif
%! end_unwind_protect
