## vbx_filter loaded by Octave: the size of the data for every type code,
## warnings, and values equal to the library's and to the weighted sums of
## the weighted means written out.

%!shared x, picture
%! x = 10 * sin (0.3 * (0:49)) + mod ((0:49) * 7919, 17) / 17;
%! picture = test_picture (100, 200);

## The size of the data, whatever the type code
%!test
%! for t = 0:3
%!   for data = {1:10, (1:10)', 7, picture}
%!     X = data{1};
%!     if (t == 1 || t == 2)
%!       h = [3 2](1:2 - (rows (X) == 1 || columns (X) == 1));
%!       y = vbx_filter (X, h, 2 * h, t);
%!     else
%!       y = vbx_filter (X, [10 4](1:2 - (rows (X) == 1 || columns (X) == 1)), t);
%!     endif
%!     assert (size (y), size (X));
%!   endfor
%! endfor

## Values: the library's own, bit for bit
%!test
%! for t = 0:3
%!   if (t == 1 || t == 2)
%!     assert (vbx_filter (x, 4, 2, t)(:), library_result ("filter", x, 4, 2, t));
%!     assert (vbx_filter (picture, [10 4], [3 2], t)(:), ...
%!             library_result ("filter", picture, [10 4], [3 2], t));
%!   else
%!     assert (vbx_filter (x', 4, t)(:), library_result ("filter", x', 4, [], t));
%!     assert (vbx_filter (picture, [10 4], t)(:), library_result ("filter", picture, [10 4], [], t));
%!   endif
%! endfor
%!assert (vbx_filter (picture(1:11, 1:13), [2.5 3.5], 0)(:), library_result ("filter", picture(1:11, 1:13), [2.5 3.5], [], 0))

## Values: inverse of the weighted means written out, type codes 0 and 3
%!assert (vbx_filter (x, 4, 3), weighted_sums (weighted_means (x, 4), size (x), 4), 1e-12)
%!assert (vbx_filter (x', 2.5, 0), weighted_sums (weighted_means (x', 2.5), [50 1], 2.5), 1e-12)
%!assert (vbx_filter (picture, [10 4], 3), weighted_sums (weighted_means (picture, [10 4]), [100 200], [10 4]), 1e-11)
%!assert (vbx_filter (picture, [7 5], 0), weighted_sums (weighted_means (picture, [7 5]), [100 200], [7 5]), 1e-11)
%!test
%! p = picture(1:11, 1:13);
%! assert (vbx_filter (p, [2.5 3.5], 0), weighted_sums (weighted_means (p, [2 3]), [11 13], [2 3]), 1e-11);
%!assert (vbx_filter (picture, [1 1], 0), picture, 1e-12)

## Warnings, and no result for a refused call
%!warning <^Four input arguments required for F-Transform over Lukasiewicz algebra\.$> vbx_filter (1:10, 3, 2);
%!warning <^Three input arguments required for F-Transform over standard real algebra\.$> vbx_filter (picture, [2 2], [1 1], 3);
%!warning <^Wrong size of lateral triangle  widths\.$> vbx_filter (1:10, 3, [1 1], 1);
%!warning <^Input data has to be a real vector or matrix\.$> vbx_filter (logical (picture), [2 2], 3);
%!warning <^Partition element widths has to be a real vector\.$> vbx_filter (picture, [2 2; 2 2], 3);
%!warning <^Wrong size of partition element widths\.$> vbx_filter (picture, 2, 0);
%!warning <^Type code has to be a real number\.$> vbx_filter (picture, [2 2], "0");
%!warning <^Type code has to be a real number\.$> vbx_filter (picture, [2 2], complex (3, 1));
%!warning <^Type code has to be 0, 1, 2 or 3\.$> vbx_filter (picture, [2 2], [1 1], -1);
%!warning <^Input data must not be empty\.$> vbx_filter ([], [1 1], 3);
%!warning <^Partition element widths has to be positive and finite\.$> vbx_filter (picture, [2 NaN], 3);
%!warning <^Partition element widths has to be at least 1 for picture F-Transform\.$> vbx_filter (picture, [2 0.5], 0);
%!warning <^Partition element widths are too large for picture F-Transform\.$> vbx_filter (picture, [65536 1], 0);
%!warning <^Lateral triangle widths has to be non-negative and finite\.$> vbx_filter (picture, [2 2], [1 -1], 2);
%!warning <^Number of components out of range for the given widths\.$> vbx_filter (picture, [1e-300 1], 3);
%!error <undefined> y = vbx_filter (picture, [2 2], 7);

## A refused call leaves the session working
%!test
%! warning ("off", "all", "local");
%! vbx_filter ();
%! vbx_filter (picture, [2 2], 1e10);
%! assert (vbx_filter (1:10, 1, 3), 1:10, 1e-12);
