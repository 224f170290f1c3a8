## -*- texinfo -*-
## @deftypefn  {} {} octave_vs_vectorized (@var{plugin_dir})
## @deftypefnx {} {} octave_vs_vectorized (@var{plugin_dir}, @var{sizes}, @var{widths}, @var{runs})
## Times vbx_direct and vbx_filter (type codes 0, 3, 1, 2) in this Octave
## process against the standard F-transform as a user writes it without the
## plug-ins: sparse basis matrices Ay (along the rows) and Ax (along the
## columns), components (Ay*X*Ax') ./ (sum(Ay,2) * sum(Ax,2)'), filter
## Ay'*C*Ax.  Square pictures of each size (default 512 and 2048), the same
## width along both axes (default 4 and 16), lateral widths of half the width
## for type codes 1 and 2; the median of @var{runs} runs (default 5) of each
## whole call.  Type codes 0 and 3 must give the vectorized values to
## rounding; 1 and 2 (the Lukasiewicz algebra) have no vectorized form and are
## only timed against the standard one.  A one-pass read of the picture,
## sum(X(:)), is the floor; X + 1, one pass that makes a new array of the
## picture's size (as every filter result is), the floor of the filters.
## Prints the table and the targets for 2048 x 2048 with width 4.
##
##   octave-cli --norc --eval "addpath('bench'); octave_vs_vectorized('build/octave')"
## @end deftypefn

function octave_vs_vectorized (plugin_dir, sizes = [512 2048], widths = [4 16], runs = 5)
  addpath (plugin_dir);
  rand ("state", 2048);
  printf ("Median of %d runs, times in ms; ratio = plug-in / vectorized.\n\n", runs);
  printf ("%-11s %5s  %-10s %4s %12s %15s %7s %12s\n", "picture", "width", "call", "code",
          "plug-in", "vectorized", "ratio", "max |diff|");
  targets = {};
  mismatches = 0;
  for n = sizes
    X = rand (n);
    floor_ms = median_ms (@() sum (X(:)), runs);
    write_ms = median_ms (@() X + 1, runs);
    for h = widths
      vector_direct = median_ms (@() standard_direct (X, h), runs);
      vector_filter = median_ms (@() standard_filter (X, h), runs);
      C = standard_direct (X, h);
      F = standard_filter (X, h);
      for code = [0 3 1 2]
        for op = {"vbx_direct", "vbx_filter"}
          [ms, result] = time_plugin (op{1}, X, h, code, runs);
          is_direct = strcmp (op{1}, "vbx_direct");
          vectorized = ifelse (is_direct, vector_direct, vector_filter);
          diff_text = "";
          if (code == 0 || code == 3)
            expected = ifelse (is_direct, C, F);
            difference = max (abs (result(:) - expected(:)));
            diff_text = sprintf ("%12.1e", difference);
            if (! isequal (size (result), size (expected)) || difference > 1e-12)
              diff_text = [diff_text " MISMATCH"];
              mismatches += 1;
            endif
          endif
          printf ("%-11s %5g  %-10s %4d %12.2f %15.2f %7.3f %s\n", sprintf ("%d x %d", n, n),
                  h, op{1}, code, ms, vectorized, ms / vectorized, diff_text);
          if (n == 2048 && h == 4 && (code == 0 || code == 3))
            targets{end + 1} = target_text (op{1}, code, ms / vectorized);
          endif
        endfor
      endfor
    endfor
    printf ("%-11s %5s  %-10s %4s %12s %15.2f\n", sprintf ("%d x %d", n, n), "-", "sum(X(:))",
            "-", "-", floor_ms);
    printf ("%-11s %5s  %-10s %4s %12s %15.2f\n", sprintf ("%d x %d", n, n), "-", "X + 1",
            "-", "-", write_ms);
  endfor
  if (! isempty (targets))
    printf ("\nTargets for 2048 x 2048, width 4:\n");
    printf ("  %s\n", targets{:});
  endif
  if (mismatches > 0)
    error ("octave_vs_vectorized: %d results differ from the vectorized values", mismatches);
  endif
endfunction

function text = target_text (op, code, ratio)
  if (code == 0)
    goal = 0.25;
    what = "at least 4 times faster";
  else
    goal = 1;
    what = "no slower";
  endif
  verdict = ifelse (ratio <= goal, "met", "MISSED");
  text = sprintf ("%s, type code %d: ratio %.3f, %s (%s)", op, code, ratio, what, verdict);
endfunction

function r = ifelse (condition, a, b)
  if (condition)
    r = a;
  else
    r = b;
  endif
endfunction

function [ms, result] = time_plugin (op, X, h, code, runs)
  f = str2func (op);
  if (code == 1 || code == 2)
    call = @() f (X, [h h], [h h] / 2, code);
  else
    call = @() f (X, [h h], code);
  endif
  result = call ();
  ms = median_ms (call, runs);
endfunction

function ms = median_ms (call, runs)
  times = zeros (runs, 1);
  for k = 1:runs
    started = tic ();
    call ();
    times(k) = toc (started);
  endfor
  ms = 1000 * median (times);
endfunction

## The triangular basis functions of an axis of n samples with nodes h apart,
## one row per node: A(k+1, x+1) = max (0, 1 - |x - k*h| / h).
function A = basis (n, h)
  K = ceil ((n - 1) / h) + 1;
  x = 0:n-1;
  k = floor (x / h);
  right = x / h - k;  # weight of the node to the right
  rows = [k, k + 1];
  columns = [x, x];
  weights = [1 - right, right];
  keep = weights > 0 & rows < K;
  A = sparse (rows(keep) + 1, columns(keep) + 1, weights(keep), K, n);
endfunction

function C = standard_direct (X, h)
  Ay = basis (rows (X), h);
  Ax = basis (columns (X), h);
  C = (Ay * X * Ax') ./ (full (sum (Ay, 2)) * full (sum (Ax, 2))');
endfunction

function F = standard_filter (X, h)
  Ay = basis (rows (X), h);
  Ax = basis (columns (X), h);
  C = (Ay * X * Ax') ./ (full (sum (Ay, 2)) * full (sum (Ax, 2))');
  F = Ay' * C * Ax;
endfunction
