## The Lukasiewicz algebra (type codes 1 and 2) on data outside [0, 1]:
## a function that a walk reaches with degree 0 still moves a value there
## (R(0, f) = 1 + f for f < 0, T(0, f) = f - 1 for f > 1), and on a picture
## so does the clamp at 0 of the axis degrees' t-norm. The values are worked
## out by hand; the arithmetic is written out beside the same cases in
## f_transform/tests/lukasiewicz_outside_unit_cases.h.

## h = 1, w = 1: from x >= 1 the walk reaches x - 1 with degree 0, then x
## and x + 1 (1), and stops at x + 2; component 0 takes R(0, -0.75) = 0.25
## from x = 1, upper component 0 takes T(0, 1.75) = 0.75
%!assert (vbx_direct ([0.5 -0.75 0.5 0.75], 1, 1, 1), [0.25 -0.75 -0.75 0.5 0.75])
%!assert (vbx_filter ([0.5 -0.75 0.5 0.75], 1, 1, 1), [0.25 0 0.5 0.75])
%!assert (vbx_direct ([0.5 1.75 0.25 0.5], 1, 1, 2), [0.75 1.75 1.75 0.5 0.5])
%!assert (vbx_filter ([0.5 1.75 0.25 0.5], 1, 1, 2), [0.75 1 0.5 0.5])

## h = 2, w = 1: the walks stop inside elements; function 3 is reached by
## none and keeps the start, 1 or 0
%!assert (vbx_direct ([0.75 -0.5 0.25 -0.25], 2, 1, 1), [0.5 -0.5 -0.25 1])
%!assert (vbx_filter ([0.75 -0.5 0.25 -0.25], 2, 1, 1), [0.5 0 0 0])
%!assert (vbx_direct ([0.25 1.5 0.5 1.75], 2, 1, 2), [0.5 1.5 1.75 0])
%!assert (vbx_filter ([0.25 1.5 0.5 1.75], 2, 1, 2), [0.5 1 1 1])

## h = 0.7, w = 0.7: 7 lies on node 10 and reaches function 9 with degree 0
%!assert (vbx_direct ([0.5 -0.25 0.75 0.25 1.5 0.75 0.75 -0.5], 0.7, 0.7, 1),
%!        [1/2 5/28 -1/4 9/28 15/28 1/4 27/28 25/28 3/4 1/2 -1/2 -1/2], 1e-12)
%!assert (vbx_filter ([0.5 -0.25 0.75 0.25 1.5 0.75 0.75 -0.5], 0.7, 0.7, 1),
%!        [1/2 0 11/28 1/4 27/28 3/4 1/2 0], 1e-12)
%!assert (vbx_direct ([0.5 1.25 0.25 0.75 0.5 0.25 0.25 1.5], 0.7, 0.7, 2),
%!        [1/2 23/28 5/4 19/28 13/28 3/4 1/2 3/14 1/4 1/2 3/2 3/2], 1e-12)
%!assert (vbx_filter ([0.5 1.25 0.25 0.75 0.5 0.25 0.25 1.5], 0.7, 0.7, 2),
%!        [1/2 1 17/28 3/4 1/2 1/4 1/2 1], 1e-12)

## h = 0.7, w = 2.1: 2.1 / 0.7 is 3.0000000000000004, so m = 4 and 11
## functions; each walk starts with a function of degree 0
%!assert (vbx_direct ([0.5 0.25 -0.5], 0.7, 2.1, 1),
%!        [1 1 1/2 19/42 5/42 -3/14 -1/2 -19/42 -5/42 3/14 1], 1e-12)
%!assert (vbx_filter ([0.5 0.25 -0.5], 0.7, 2.1, 1), [19/42 0 0], 1e-12)
%!assert (vbx_direct ([0.5 0.75 1.5], 0.7, 2.1, 2),
%!        [0 0 1/2 23/42 37/42 17/14 3/2 61/42 47/42 11/14 0], 1e-12)
%!assert (vbx_filter ([0.5 0.75 1.5], 0.7, 2.1, 2), [23/42 1 1], 1e-12)

## A picture, x: h = 1, w = 2; y: h = 1, w = 1. The second row reaches
## the first function along y with degree 0; where the x degree is below 1
## too the t-norm is clamped at 0, and the first row of components shows it
%!assert (vbx_direct ([0.5 0.25; -0.25 -0.75], [1 1], [2 1], 1),
%!        [0.25 0.25 0.25 0.25 0.25; 0.25 -0.25 -0.75 -0.75 -0.25; 0.25 -0.25 -0.75 -0.75 -0.25])
%!assert (vbx_filter ([0.5 0.25; -0.25 -0.75], [1 1], [2 1], 1), [0.25 0.25; 0 0])
%!assert (vbx_direct ([0.25 0.5; 1.75 1.5], [1 1], [2 1], 2),
%!        [0.75 0.75 0.75 0.75 0.5; 1.25 1.75 1.75 1.5 1; 1.25 1.75 1.75 1.5 1])
%!assert (vbx_filter ([0.25 0.5; 1.75 1.5], [1 1], [2 1], 2), [0.75 0.75; 1 1])
