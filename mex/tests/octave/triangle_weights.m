function w = triangle_weights (n, h)
  % Memberships of n samples (positions 0 .. n-1) in the triangles of node
  % distance h: row k+1 is the triangle with its peak at k*h, for the
  % ceil((n-1)/h)+1 nodes that cover the samples.
  k = (0:ceil ((n - 1) / h))';
  w = max (0, 1 - abs ((0:n-1) - k * h) / h);
endfunction
