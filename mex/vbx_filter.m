%VBX_FILTER F-transform filter: X rebuilt from its own components.
%   Y = VBX_FILTER(X, H, T)     type codes 0 and 3
%   Y = VBX_FILTER(X, H, L, T)  type codes 1 and 2
%
%   Y has the size of X: every sample of X rebuilt by the inverse
%   F-transform of the direct F-transform components of X.
%
%   X  real double data: a row or column vector, or a matrix taken as a
%      picture (a matrix with neither extent 1).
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
%     Y = vbx_filter(sin(0:0.1:10) + 0.1*randn(1, 101), 5, 3);
%     S = vbx_filter(double(imread('picture.png')), [3 3], 0);
%
%   See also VBX_DIRECT.
