## Type codes 1 and 2 with lateral width 0 and an element width that covers
## the data: one partition element, so one basic function per axis, 1 at
## every sample. vbx_direct gives one component per axis, the least sample
## (lower) or the greatest (upper); vbx_filter gives it at every sample.
## Samples are multiples of 1/16, so the values are exact.

%!shared picture
%! picture = [0.5 0.375 0.0625 0.1875; 0.25 0.125 0.9375 0.3125; 0.75 0.625 0.875 0.6875];

%!assert (vbx_direct ([0.25 0.75], 2, 0, 1), 0.25)
%!assert (vbx_direct ([0.25 0.75], 2, 0, 2), 0.75)
%!assert (vbx_filter ([0.25 0.75], 2, 0, 1), [0.25 0.25])
%!assert (vbx_filter ([0.25 0.75], 2, 0, 2), [0.75 0.75])
## The element ends exactly on the last sample.
%!assert (vbx_direct ([0.5; 0.25; 0.75], 2, 0, 1), 0.25)
%!assert (vbx_direct ([0.5; 0.25; 0.75], 2, 0, 2), 0.75)
%!assert (vbx_filter ([0.5; 0.25; 0.75], 2, 0, 1), [0.25; 0.25; 0.25])
%!assert (vbx_filter ([0.5; 0.25; 0.75], 2, 0, 2), [0.75; 0.75; 0.75])
## A picture whose widths are its spans (3 along the columns, 2 along the
## rows) and one whose widths reach beyond.
%!assert (vbx_direct (picture, [3 2], [0 0], 1), 0.0625)
%!assert (vbx_direct (picture, [3 2], [0 0], 2), 0.9375)
%!assert (vbx_direct (picture, [7.5 2.8], [0 0], 1), 0.0625)
%!assert (vbx_direct (picture, [7.5 2.8], [0 0], 2), 0.9375)
%!assert (vbx_filter (picture, [3 2], [0 0], 1), repmat (0.0625, 3, 4))
%!assert (vbx_filter (picture, [3 2], [0 0], 2), repmat (0.9375, 3, 4))
%!assert (vbx_filter (picture, [7.5 2.8], [0 0], 1), repmat (0.0625, 3, 4))
%!assert (vbx_filter (picture, [7.5 2.8], [0 0], 2), repmat (0.9375, 3, 4))
## No warning on the way.
%!test
%! lastwarn ("");
%! vbx_direct (picture, [3 2], [0 0], 1);
%! vbx_filter ([0.25 0.75], 2, 0, 2);
%! assert (lastwarn (), "");
