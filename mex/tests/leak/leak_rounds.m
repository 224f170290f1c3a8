## leak_rounds (rounds): calls each plug-in ROUNDS times with each of a few
## calls that it refuses (a complex type code among them) and a few small
## ones that it serves, for valgrind to find what a call leaks: a leak on
## every call shows as a loss record of at least ROUNDS blocks.
function leak_rounds (rounds)
  warning ("off", "all");
  x = magic (6);
  refused = {{1, 1, complex(3, 1)}, {x, [2 2], [1 1], complex(1, 0)}, ...
             {complex(x), [2 2], [1 1], 1}, {x, complex([2 2]), 3}, ...
             {x, [2 2], complex([1 1]), 2}, {x, [2 2], 7}, {}};
  served = {{x, [2 2], 3}, {x, [2.5 2], 0}, {x, [2 2], [1 1], 1}, {x(:)', 2.8, 1.4, 2}};
  calls = [refused, served];
  for k = 1:rounds
    for c = 1:numel (calls)
      vbx_direct (calls{c}{:});
      vbx_filter (calls{c}{:});
    endfor
  endfor
endfunction
