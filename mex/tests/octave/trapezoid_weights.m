function w = trapezoid_weights (n, h, l)
  % Memberships of n samples (positions 0 .. n-1) in the trapezoids of node
  % distance h and lateral width l > 0: row K+1 has its plateau on
  % [(K-m)*h, (K-m+1)*h], m = ceil(l/h), and falls linearly to 0 at a
  % distance l on both sides, for the ceil((n-1)/h)+2m functions.
  m = ceil (l / h);
  K = (0:ceil ((n - 1) / h) + 2 * m - 1)';
  lo = (K - m) * h;
  x = 0:n-1;
  outside = max (0, max (lo - x, x - (lo + h)));
  w = max (0, 1 - outside / l);
endfunction
