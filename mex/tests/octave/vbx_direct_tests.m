## vbx_direct loaded by Octave: shapes, warnings, and values equal to the
## library's and to the weighted means written out.

%!shared x, picture
%! x = 10 * sin (0.3 * (0:49)) + mod ((0:49) * 7919, 17) / 17;
%! picture = test_picture (100, 200);

## Shapes
%!assert (size (vbx_direct (1:10, 3, 3)), [1 4])
%!assert (size (vbx_direct ((1:10)', 3, 3)), [4 1])
%!assert (size (vbx_direct (picture, [10 4], 3)), [26 21])
%!assert (size (vbx_direct (picture, [10; 4], 0)), [26 21])
%!assert (size (vbx_direct (7, 2, 3)), [1 1])
%!assert (size (vbx_direct (1:10, 3, 2, 1)), [1 5])
%!assert (size (vbx_direct (rand (20, 30), [4 3], [2 5], 2)), [11 10])
## The picture path counts its nodes with the widths truncated.
%!assert (size (vbx_direct (rand (11, 11), [2.5 2.5], 0)), [6 6])

## Values: the library's own, bit for bit
%!test
%! for t = 0:3
%!   l = [];
%!   if (t == 1 || t == 2)
%!     l = 2;
%!   endif
%!   if (isempty (l))
%!     c = vbx_direct (x, 4, t);
%!   else
%!     c = vbx_direct (x, 4, l, t);
%!   endif
%!   assert (c(:), library_result ("direct", x, 4, l, t));
%! endfor
%!test
%! for t = 0:3
%!   if (t == 1 || t == 2)
%!     c = vbx_direct (picture, [10 4], [3 2], t);
%!     expected = library_result ("direct", picture, [10 4], [3 2], t);
%!   else
%!     c = vbx_direct (picture, [10 4], t);
%!     expected = library_result ("direct", picture, [10 4], [], t);
%!   endif
%!   assert (c(:), expected);
%! endfor
%!test
%! p = picture(1:11, 1:13);
%! assert (vbx_direct (p, [2.9 3.2], 0)(:), library_result ("direct", p, [2.9 3.2], [], 0));
%! assert (vbx_direct (p, [2.9 3.2], 0), vbx_direct (p, [2 3], 0));

## Values: the weighted means written out, type codes 0 and 3
%!assert (vbx_direct (x, 4, 3), weighted_means (x, 4), 1e-12)
%!assert (vbx_direct (x', 3.5, 0), weighted_means (x', 3.5), 1e-12)
%!assert (vbx_direct (picture, [10 4], 3), weighted_means (picture, [10 4]), 1e-11)
%!assert (vbx_direct (picture, [7 5], 0), weighted_means (picture, [7 5]), 1e-11)
%!assert (vbx_direct (picture(1:11, 1:13), [2.9 3.2], 0), weighted_means (picture(1:11, 1:13), [2 3]), 1e-11)
%!assert (vbx_direct (picture, [1 1], 3), picture)

## The type code: truncated first value, from the last input
%!assert (vbx_direct (x, 4, 0.5), vbx_direct (x, 4, 0))
%!assert (vbx_direct (x, 4, 3.7), vbx_direct (x, 4, 3))
%!assert (vbx_direct (x, 4, 1, 2.2), vbx_direct (x, 4, 1, 2))
%!assert (vbx_direct (x, 4, [3 1]), vbx_direct (x, 4, 3))

## Warnings, and no result for a refused call
%!warning <^Four input arguments required for F-Transform over Lukasiewicz algebra\.$> vbx_direct (1:10, 3, 1);
%!warning <^Three input arguments required for F-Transform over standard real algebra\.$> vbx_direct (1:10, 3, 1, 3);
%!warning <^Three input arguments required for F-Transform over picture F-Transform\.$> vbx_direct (picture, [2 2], [1 1], 0);
%!warning <^Four input arguments required for F-Transform over picture F-Transform\.$> vbx_direct (1:10, 3, NaN);
%!warning <^Three input arguments required for F-Transform over standard real algebra\.$> vbx_direct (1:10, 3);
%!warning <^Wrong size of lateral triangle  widths\.$> vbx_direct (picture, [2 2], 1, 2);
%!test
%! ## Octave itself refuses to go on when the outputs asked for are missing.
%! lastwarn ("");
%! try
%!   [a, b] = vbx_direct (picture, [2 2], [1 1; 1 1], 1);
%! end_try_catch
%! assert (lastwarn (), "Lateral triangle widths has to be a real vector.");
%! lastwarn ("");
%! try
%!   [a, b] = vbx_direct (1:10, 3, 3);
%! end_try_catch
%! assert (lastwarn (), "Too many output arguments.");
%!warning <^Input data has to be a real vector or matrix\.$> vbx_direct (single (1:10), 3, 3);
%!warning <^Input data has to be a real vector or matrix\.$> vbx_direct (int32 (1:10), 3, 3);
%!warning <^Input data has to be a real vector or matrix\.$> vbx_direct ("abcdef", 3, 3);
%!warning <^Input data has to be a real vector or matrix\.$> vbx_direct ((1:10) + 1i, 3, 3);
%!warning <^Input data has to be a real vector or matrix\.$> vbx_direct (sparse (picture), [2 2], 3);
%!warning <^Partition element widths has to be a real vector\.$> vbx_direct (picture, [], 3);
%!warning <^Wrong size of partition element widths\.$> vbx_direct (5, [2 2], 3);
%!warning <^Three or four input arguments required for F-Transform\.$> vbx_direct ();
%!warning <^Type code has to be a real number\.$> vbx_direct (1:10, 3, int8 (3));
%!warning <^Type code has to be a real number\.$> vbx_direct (1:10, 3, []);
%!warning <^Type code has to be a real number\.$> vbx_direct (1:10, 3, complex (3, 1));
%!warning <^Type code has to be a real number\.$> vbx_direct (1:10, 3, 1, complex (1, 0));
%!warning <^Type code has to be 0, 1, 2 or 3\.$> vbx_direct (1:10, 3, 1, 4);
%!warning <^Input data must not be empty\.$> vbx_direct (zeros (1, 0), 3, 3);
%!warning <^Partition element widths has to be positive and finite\.$> vbx_direct (1:10, -3, 3);
%!warning <^Partition element widths has to be at least 1 for picture F-Transform\.$> vbx_direct (picture, [0.5 2], 0);
%!warning <^Partition element widths are too large for picture F-Transform\.$> vbx_direct (picture, [256 256], 0);
%!warning <^Lateral triangle widths has to be non-negative and finite\.$> vbx_direct (1:10, 3, Inf, 1);
%!warning <^Number of components out of range for the given widths\.$> vbx_direct (1:10, 1e-12, 3);
%!warning <^Number of components out of range for the given widths\.$> vbx_direct (5, 2, 0, 1);
%!error <undefined> c = vbx_direct (1:10, 3, 1);
%!error <undefined> c = vbx_direct (1:10, 3, complex (3, 1));
%!error <undefined> c = vbx_direct (picture, [0 1], 0);

## A refused call leaves the session working
%!test
%! warning ("off", "all", "local");
%! vbx_direct ();
%! vbx_direct (picture, [2 2], 9);
%! vbx_direct (1:10, 3, 2, NaN);
%! assert (vbx_direct (1:10, 3, 3), weighted_means (1:10, 3), 1e-12);
