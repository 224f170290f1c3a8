function out = library_result (mode, x, h, l, t)
  % The library's own result for the same call, from the vbx_reference
  % program: MODE is "direct" or "filter"; L may be empty.
  exe = getenv ("VBX_REFERENCE");
  assert (! isempty (exe), "VBX_REFERENCE is not set");
  h(end+1:2) = 0;
  l(end+1:2) = 0;
  in_file = [tempname() ".bin"];
  out_file = [tempname() ".bin"];
  fid = fopen (in_file, "w");
  fwrite (fid, x(:), "double");
  fclose (fid);
  cmd = sprintf ('"%s" %s %d %d %d %.17g %.17g %.17g %.17g "%s" "%s"', exe, mode, t, ...
                 rows (x), columns (x), h(1), h(2), l(1), l(2), in_file, out_file);
  [status, output] = system (cmd);
  unlink (in_file);
  assert (status, 0, output);
  fid = fopen (out_file, "r");
  out = fread (fid, Inf, "double");
  fclose (fid);
  unlink (out_file);
endfunction
