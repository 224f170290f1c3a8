function p = test_picture (m, n)
  % A smooth M x N picture with a fixed, noise-like ripple on it.
  [c, r] = meshgrid (1:n, 1:m);
  p = 50 + 40 * sin (r / 9) .* cos (c / 13) + mod (r .* c * 7919, 13) / 13;
endfunction
