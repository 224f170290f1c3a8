## -*- texinfo -*-
## @deftypefn {} {@var{status} =} vbx_soak (@var{rounds})
## One long Octave session: each round calls vbx_direct and vbx_filter once,
## with data of a varied shape and type code or with a bad call of a varied
## kind.  A valid call must give a result of the promised size, a bad one no
## result.  The resident memory after all rounds must stay within 2 MB + 5 %
## of what it was after the first 1000 rounds.  Returns 0 when all holds.
## @end deftypefn

function status = vbx_soak (rounds)
  if (nargin < 1)
    rounds = 12000;
  endif
  rand ("state", 7);
  ## Refused calls warn every time; the text is not what is measured here.
  warning ("off", "all");
  failures = 0;
  bad_calls = 0;
  tic ();
  for k = 1:rounds
    if (mod (k, 4) == 0)
      failures += refused_call_failures (mod (k / 4, 17));
      bad_calls += 1;
    else
      failures += valid_call_failures ();
    endif
    if (k == 1000)
      rss_start = resident_kb ();
    endif
  endfor
  rss_end = resident_kb ();
  bound = rss_start * 1.05 + 2048;
  printf ("%d calls of each plug-in (%d of them refused) in %.1f s\n", rounds, bad_calls, toc ());
  printf ("VmRSS after 1000 calls: %d kB; after %d calls: %d kB (growth %d kB, bound %d kB)\n",
          rss_start, rounds, rss_end, rss_end - rss_start, round (bound - rss_start));
  printf ("broken promises: %d\n", failures);
  status = double (failures > 0 || rss_end > bound);
endfunction

function kb = resident_kb ()
  status = fileread ("/proc/self/status");
  kb = str2double (regexp (status, 'VmRSS:\s*(\d+)', "tokens", "once"){1});
endfunction

## A valid call of random shape, type code and widths to both plug-ins.
function failures = valid_call_failures ()
  [X, is_vector] = random_data ();
  t = randi ([0 3]);
  axes = 2 - is_vector;
  ## Large data gets no more than a few basic functions per sample.
  large = numel (X) > 4096;
  if (t == 0 && ! is_vector)
    h = randi ([1 6], 1, axes);  # the picture path takes whole widths
  else
    h = randi ([1 + 3 * large, 24], 1, axes) / 4;
  endif
  l = randi ([1, 12 - 4 * large], 1, axes) / 4;
  code = t + 0.5 * (rand () < 0.2);  # a fraction acts as its whole part
  if (t == 1 || t == 2)
    args = {X, h, l, code};
  else
    args = {X, h, code};
  endif
  failures = 0;
  try
    C = vbx_direct (args{:});
    Y = vbx_filter (args{:});
    failures = ! isequal (size (C), components_size (X, h, l, t, is_vector)) ...
               + ! isequal (size (Y), size (X));
    if (failures)
      printf ("results of %s and %s: %s\n", mat2str (size (C)), mat2str (size (Y)),
              disp_call (args));
    endif
  catch err
    failures = 1;
    printf ("%s: %s\n", err.message, disp_call (args));
  end_try_catch
endfunction

function text = disp_call (args)
  text = sprintf ("X of %d x %d, H = %s", rows (args{1}), columns (args{1}), mat2str (args{2}));
  if (numel (args) == 4)
    text = [text, sprintf(", L = %s", mat2str (args{3}))];
  endif
  ## Asked again with warnings on, for the text.
  warning ("on", "all");
  lastwarn ("");
  vbx_direct (args{:});
  warning ("off", "all");
  text = [text, sprintf(", T = %g: \"%s\"", args{end}, lastwarn())];
endfunction

function [X, is_vector] = random_data ()
  switch (randi (5))
    case 1
      X = rand (1, randi (300));
    case 2
      X = rand (randi (300), 1);
    case 3
      X = rand (randi ([2 64]), randi ([2 64]));
    case 4
      X = 100 * rand (randi ([2 8]), randi ([100 300])) - 50;
    otherwise
      X = rand (randi ([64 160]), randi ([64 160]));
  endswitch
  is_vector = rows (X) == 1 || columns (X) == 1;
endfunction

## ceil((n-1)/h)+1 for type codes 0 and 3 (h truncated on the picture path
## of 0), ceil((n-1)/h) + 2*ceil(l/h) for 1 and 2; x along the columns.
function s = components_size (X, h, l, t, is_vector)
  count = @(n, h, l) ceil ((n - 1) / h) + ifelse_lateral (t, l, h);
  if (is_vector)
    K = count (numel (X), h(1), l(1));
    s = [1 K];
    if (rows (X) != 1)
      s = [K 1];
    endif
  else
    if (t == 0)
      h = fix (h);
    endif
    s = [count(rows (X), h(2), l(2)), count(columns (X), h(1), l(1))];
  endif
endfunction

function k = ifelse_lateral (t, l, h)
  if (t == 1 || t == 2)
    k = 2 * ceil (l / h);
  else
    k = 1;
  endif
endfunction

## One bad call of the given kind to both plug-ins: neither may return a
## result (asking for it must fail), whether a result is asked for or not.
function failures = refused_call_failures (kind)
  X = rand (randi ([2 40]), randi ([2 40]));
  failures = 0;
  for plugin = {@vbx_direct, @vbx_filter}
    f = plugin{1};
    switch (kind)
      case 0,  args = {X, 3};                         # type code from H
      case 1,  args = {X, [2 2], 1};                  # L missing
      case 2,  args = {X, [2 2], [1 1], 3};           # one input too many
      case 3,  args = {X + 1i, [2 2], 3};
      case 4,  args = {single(X), [2 2], 3};
      case 5,  args = {int32(X), [2 2], 3};
      case 6,  args = {logical(X > 0.5), [2 2], 0};
      case 7,  args = {sparse(X), [2 2], 3};
      case 8,  args = {[], [2 2], 3};
      case 9,  args = {X, [2 2 2], 3};
      case 10, args = {X, [2 NaN], 3};
      case 11, args = {X, [2 2], [1 1], 7};
      case 12, args = {X, [2 2], NaN};
      case 13, args = {X, [2 2], "3"};
      case 14, args = {X, [2 2], [-1 1], 2};
      case 15, args = {X, [0.5 2], 0};
      otherwise
        failures += ! no_result (@() f ());
        continue;
    endswitch
    failures += ! no_result (@() f (args{:}));
    f (args{:});  # no result asked for: the call still returns quietly
  endfor
  try
    [a, b] = vbx_direct (X, [2 2], 3);
    failures += 1;
  catch
  end_try_catch
endfunction

function ok = no_result (call)
  ok = false;
  try
    y = call ();
  catch
    ok = true;
  end_try_catch
endfunction
