## The plug-ins leave Octave's own errors alone. With warnings turned into
## errors a refused call raises the check's own text as the error, assigns
## nothing and the session goes on; an output Octave cannot make raises
## Octave's error, not a warning.
##
## Octave sends the text of mexWarnMsgTxt as a warning without an id, so
## warning ("error", "") makes it an error (Octave refuses to make "all" one).

%!function [message, y] = call_with_warnings_as_errors (plugin, varargin)
%!  message = "no error";
%!  y = "unassigned";
%!  state = warning ();
%!  unwind_protect
%!    warning ("error", "");
%!    try
%!      y = plugin (varargin{:});
%!    catch err
%!      message = err.message;
%!    end_try_catch
%!  unwind_protect_cleanup
%!    warning (state);
%!  end_unwind_protect
%!endfunction

%!shared x, picture, before_direct, before_filter
%! x = 10 * sin (0.3 * (0:49)) + mod ((0:49) * 7919, 17) / 17;
%! picture = test_picture (40, 30);
%! before_direct = vbx_direct (x, 4, 3);
%! before_filter = vbx_filter (picture, [3 5], [1 2], 2);

## Refused calls: the error is the check's own warning text.
%!test
%! cases = {
%!   @vbx_direct, {1:10, 3, 1}, "Four input arguments required for F-Transform over Lukasiewicz algebra."
%!   @vbx_filter, {1:10, 3, 1, 3}, "Three input arguments required for F-Transform over standard real algebra."
%!   @vbx_filter, {picture, [2 2], 1, 2}, "Wrong size of lateral triangle  widths."
%!   @vbx_direct, {picture, [2 2; 1 1], 3}, "Partition element widths has to be a real vector."
%!   @vbx_filter, {x, 0, 3}, "Partition element widths has to be positive and finite."
%!   @vbx_direct, {x, 3, 1, 7}, "Type code has to be 0, 1, 2 or 3."
%!   @vbx_filter, {single(x), 3, 3}, "Input data has to be a real vector or matrix."
%! };
%! for k = 1:rows (cases)
%!   lastwarn ("none sent");
%!   [message, y] = call_with_warnings_as_errors (cases{k, 1}, cases{k, 2}{:});
%!   assert (message, cases{k, 3});
%!   assert (y, "unassigned");
%!   assert (lastwarn (), "none sent");
%! endfor
%! ## The session goes on, and warnings are warnings again.
%! assert (vbx_direct (x, 4, 3), before_direct);
%! assert (vbx_filter (picture, [3 5], [1 2], 2), before_filter);

%!test
%! state = warning ();
%! unwind_protect
%!   warning ("error", "");
%!   a = "unassigned";
%!   try
%!     [a, b] = vbx_filter (x, 4, 3);
%!     message = "no error";
%!   catch err
%!     message = err.message;
%!   end_try_catch
%!   assert (message, "Too many output arguments.");
%!   assert (a, "unassigned");
%!   ## Calls that send no warning run as ever.
%!   assert (vbx_direct (x, 4, 3), before_direct);
%! unwind_protect_cleanup
%!   warning (state);
%! end_unwind_protect

## A library failure: lateral widths of 1e9 give a 2 x 2 picture a component
## array of (2e9 + 1)^2 cells, more than a std::vector may hold. Its warning
## says "Out of memory.", and raised as an error it says the same.
%!warning <^Out of memory\.$> vbx_filter (ones (2, 2), [1 1], [1e9 1e9], 1);
%!test
%! for t = [1 2]
%!   [message, y] = call_with_warnings_as_errors (@vbx_filter, ones (2, 2), [1 1], [1e9 1e9], t);
%!   assert (message, "Out of memory.");
%!   assert (y, "unassigned");
%! endfor
%! assert (vbx_filter (picture, [3 5], [1 2], 2), before_filter);

## An output Octave cannot make: lateral widths of 5e8 ask for a
## (1e9 + 1) x (1e9 + 1) result. Octave's own out-of-memory error reaches the
## caller as an error, not as a warning sent by the plug-in.
%!test
%! for t = [1 2]
%!   lastwarn ("none sent");
%!   y = "unassigned";
%!   message = "no error";
%!   try
%!     y = vbx_direct (ones (2, 2), [1 1], [5e8 5e8], t);
%!   catch err
%!     message = err.message;
%!   end_try_catch
%!   assert (! isempty (strfind (message, "memory")), ["not Octave's error: " message]);
%!   assert (lastwarn (), "none sent");
%!   assert (y, "unassigned");
%! endfor
%! assert (vbx_direct (x, 4, 3), before_direct);
