%VBX_FILTER F-transform filter: X rebuilt from its own components.
%   Y = VBX_FILTER(X, H, T)     type codes 0 and 3
%   Y = VBX_FILTER(X, H, L, T)  type codes 1 and 2
%
%   Y holds every sample of X rebuilt by the inverse F-transform of the
%   direct F-transform components of X (see VBX_DIRECT): with type codes 0
%   and 3 a smoothing filter, with 1 a bound from below and with 2 a bound
%   from above of data in [0, 1]. Y has the size of X when X is a vector or
%   a matrix.
%
%   X  real double data: a row or column vector, or a matrix taken as a
%      picture (a matrix with neither extent 1). An array of more than two
%      dimensions is taken as the matrix of its rows times the product of
%      its other extents, and Y has that size: a colour picture of
%      m x n x 3 is filtered as one m x 3n picture with its channels side
%      by side, and Y is m x 3n. Convert it to grey or filter each channel
%      (see the example).
%   H  partition element widths (node distances), one per axis: for a
%      picture first the width along the columns (x), then along the
%      rows (y); a row or a column.
%   L  lateral triangle widths of the Lukasiewicz algebra, one per axis,
%      in the same order as H.
%   T  type code, the last input; only its first value counts, truncated
%      toward zero:
%        0  picture F-Transform: the picture path with integer node
%           distances (the widths truncated toward zero); vectors are
%           filtered as with 3
%        1  Lukasiewicz algebra: lower F-transform and its inverse
%        2  Lukasiewicz algebra: upper F-transform and its inverse
%        3  standard real algebra (weighted means over triangles)
%      For whole-number widths type codes 0 and 3 give the same values, up
%      to the last bits.
%
%   NaN and Inf in X are not refused: with type codes 0 and 3 they make
%   the rebuilt samples near them NaN or Inf, with type code 0 further
%   from the first row and column than with type code 3.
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
%   Examples:
%     Y = vbx_filter(sin(0:0.1:10) + 0.1*randn(1, 101), 5, 3);
%     P = im2double(imread('photo.jpg'));           % m x n x 3 for colour
%     G = vbx_filter(rgb2gray(P), [3 3], 0);        % grey, m x n
%     Q = zeros(size(P));                           % or each channel:
%     for c = 1:size(P, 3)
%       Q(:, :, c) = vbx_filter(P(:, :, c), [3 3], 0);
%     end
%
%   See also VBX_DIRECT.
