%VBX_DIRECT Direct F-transform components of a vector or a picture.
%   C = VBX_DIRECT(X, H, T)     type codes 0 and 3
%   C = VBX_DIRECT(X, H, L, T)  type codes 1 and 2
%
%   X  real double data: a row or column vector, or a matrix taken as a
%      picture (a matrix with neither extent 1). An array of more than two
%      dimensions is taken as the matrix of its rows times the product of
%      its other extents: a colour picture of m x n x 3 as one m x 3n
%      picture with its channels side by side. Convert it to grey first
%      (rgb2gray), or transform each channel P(:, :, c).
%   H  partition element widths (node distances), one per axis: for a
%      picture first the width along the columns (x), then along the
%      rows (y); a row or a column.
%   L  lateral triangle widths of the Lukasiewicz algebra, one per axis,
%      in the same order as H.
%   T  type code, the last input; only its first value counts, truncated
%      toward zero:
%        0  picture F-Transform: the picture path with integer node
%           distances (the widths truncated toward zero); vectors are
%           transformed as with 3
%        1  Lukasiewicz algebra, lower F-transform
%        2  Lukasiewicz algebra, upper F-transform
%        3  standard real algebra (weighted means over triangles)
%      For whole-number widths type codes 0 and 3 give the same values, up
%      to the last bits.
%
%   Component k of a vector (nodes k*h, k from 0, samples at 0 .. n-1) is
%   for type codes 0 and 3 the mean of the samples weighted by the
%   triangle A_k(x) = max(0, 1 - |x - k*h|/h); of a picture the mean
%   weighted by A_k(x) B_l(y), along the columns (x) and the rows (y). For
%   type code 1 it is the least of min(1, 1 - A + f) over the samples f
%   its trapezoid A covers (a bound from below), for type code 2 the
%   greatest of max(0, A + f - 1) (a bound from above); the trapezoids are
%   1 on one partition element and have slopes of the lateral width, and
%   on a picture A is max(0, A_k(x) + B_l(y) - 1).
%   NaN and Inf in X are not refused: they make the components near them
%   NaN or Inf; type code 0 spreads them a little differently from type
%   code 3, and further from the first row and column.
%
%   C is a new double matrix of the components: 1 x K for a row vector
%   (1 x 1 included), K x 1 for a column vector, Ky x Kx for a picture with
%   Ky components along the rows and Kx along the columns. With n samples
%   along an axis and width h there are ceil((n-1)/h)+1 components for type
%   codes 0 and 3, and ceil((n-1)/h)+2*ceil(l/h) for type codes 1 and 2; on
%   the picture path of type code 0, h is truncated toward zero first.
%
%   A call that is refused sends one of these warnings and returns nothing:
%     Three or four input arguments required for F-Transform.
%     Type code has to be a real number.
%     Four input arguments required for F-Transform over Lukasiewicz algebra.
%     Four input arguments required for F-Transform over picture F-Transform.
%     Three input arguments required for F-Transform over standard real algebra.
%     Three input arguments required for F-Transform over picture F-Transform.
%     Lateral triangle widths has to be a real vector.
%     Wrong size of lateral triangle  widths.
%     Too many output arguments.
%     Input data has to be a real vector or matrix.
%     Partition element widths has to be a real vector.
%     Wrong size of partition element widths.
%     Type code has to be 0, 1, 2 or 3.
%     Input data must not be empty.
%     Input data is too large.
%     Partition element widths has to be positive and finite.
%     Partition element widths has to be at least 1 for picture F-Transform.
%     Partition element widths are too large for picture F-Transform.
%     Lateral triangle widths has to be non-negative and finite.
%     Number of components out of range for the given widths.
%   A failure inside the computation also becomes a warning with no result:
%     Out of memory.
%     [Refptr Exception] Attempted to dereference null pointer
%     Unexpected failure.
%   (or the text of the library's exception).
%
%   Example:
%     C = vbx_direct(sin(0:0.1:10), 5, 3);      % 1 x 21
%     P = vbx_direct(magic(40), [4 4], 0);       % 11 x 11
%
%   See also VBX_FILTER.
