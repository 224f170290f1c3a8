function c = weighted_means (x, h)
  % Direct F-transform over the standard algebra written out: every
  % component is the mean of the samples weighted by its basic function.
  % Vectors take H(1); pictures H(1) along the columns, H(2) along the rows.
  if (rows (x) == 1 || columns (x) == 1)
    w = triangle_weights (numel (x), h(1));
    c = (w * x(:)) ./ sum (w, 2);
    if (rows (x) == 1)
      c = c.';
    endif
  else
    wy = triangle_weights (rows (x), h(2));
    wx = triangle_weights (columns (x), h(1));
    c = (wy * x * wx') ./ (sum (wy, 2) * sum (wx, 2)');
  endif
endfunction
