function y = weighted_sums (c, n, h)
  % Inverse F-transform over the standard algebra written out: every sample
  % is the sum of the components weighted by their basic functions at its
  % position. N is the data's size [rows columns].
  if (n(1) == 1 || n(2) == 1)
    w = triangle_weights (prod (n), h(1));
    y = reshape (w' * c(:), n);
  else
    wy = triangle_weights (n(1), h(2));
    wx = triangle_weights (n(2), h(1));
    y = wy' * c * wx;
  endif
endfunction
