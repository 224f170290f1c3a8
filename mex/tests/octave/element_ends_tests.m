## Samples at the ends of partition elements, where the rounding of
## fractional widths bites: the plug-ins' values against the definitions
## written out.

## A sample on a node keeps its weight: a filter of a constant is the constant
%!assert (vbx_filter (ones (1, 10), 0.6, 3), ones (1, 10), 1e-12)
%!assert (vbx_filter (ones (1, 50), 2.8, 3), ones (1, 50), 1e-12)
%!assert (vbx_filter (ones (40, 40), [1.2 1], 3), ones (40, 40), 1e-12)
%!assert (vbx_filter (ones (40, 40), [2.8 1.4], 3), ones (40, 40), 1e-12)
%!assert (vbx_filter (1:10, 1/3, 3), 1:10, 1e-12)
%!test
%! for h = (30:500) / 100
%!   assert (vbx_filter (ones (1, 200), h, 3), ones (1, 200), 1e-12);
%!   assert (vbx_filter (ones (200, 1), h, 0), ones (200, 1), 1e-12);
%! endfor

## Standard components: the weighted means written out, where the samples
## give them a weight (below width 1 some functions reach no sample)
%!test
%! x = sin (0.37 * (0:199));
%! for h = [0.6 0.7 1.4 2.8 1/3 2.3]
%!   weighted = sum (triangle_weights (200, h), 2)' > 1e-9;
%!   c = vbx_direct (x, h, 3);
%!   expected = weighted_means (x, h);
%!   assert (c(weighted), expected(weighted), 1e-9);
%! endfor

## The domain's end lies in the last element (63 / 0.7 is 90, 90 * 0.7 < 63)
%!test
%! for t = [1 2]
%!   c = vbx_direct (0.5 * ones (1, 64), 0.7, 0, t);
%!   assert (size (c), [1 90]);
%!   assert (c(end), 0.5);
%!   assert (sum (c == 0.5), 64);
%!   assert (vbx_filter (0.5 * ones (1, 64), 0.7, 0, t), 0.5 * ones (1, 64));
%! endfor
%!test
%! X = [0.25 * ones(64, 2), 0.75 * ones(64, 1)];
%! c = vbx_direct (X, [1 0.7], [0 0], 1);
%! assert (size (c), [90 2]);
%! assert (sum (c == [0.25 0.75]), [64 64]);
%! assert (c(end, :), [0.25 0.75]);

## Lukasiewicz components: minima of residua and maxima of t-norms over
## every sample (2.1 / 0.7 is 3.0000000000000004)
%!function c = lukasiewicz_components (x, h, l, t)
%!  w = trapezoid_weights (numel (x), h, l);
%!  if (t == 1)
%!    c = min (1, min (1 - w + x(:)', [], 2))';
%!  else
%!    c = max (0, max (w + x(:)' - 1, [], 2))';
%!  endif
%!endfunction
%!function y = lukasiewicz_filter (x, h, l, t)
%!  w = trapezoid_weights (numel (x), h, l);
%!  c = lukasiewicz_components (x, h, l, t)';
%!  if (t == 1)
%!    y = max (0, max (w + c - 1, [], 1));
%!  else
%!    y = min (1, min (1 - w + c, [], 1));
%!  endif
%!endfunction
%!test
%! rand ("seed", 60);
%! x = rand (1, 60);
%! for hl = [0.7 2.1; 0.6 16.8; 1.4 4.2; 0.3 0.9; 1.2 3.6]'
%!   for t = [1 2]
%!     assert (vbx_direct (x, hl(1), hl(2), t), lukasiewicz_components (x, hl(1), hl(2), t), 1e-9);
%!     assert (vbx_filter (x, hl(1), hl(2), t), lukasiewicz_filter (x, hl(1), hl(2), t), 1e-9);
%!   endfor
%! endfor
