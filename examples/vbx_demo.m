function files = vbx_demo(folder)
%VBX_DEMO A short tour of vbx_direct and vbx_filter.
%   VBX_DEMO makes a test picture, runs vbx_direct and vbx_filter on it with
%   each type code, prints the sizes and a few values, and writes the
%   original and the filtered pictures as PNG files into the folder
%   vbx_demo of the current folder, printing their paths.
%   VBX_DEMO(FOLDER) writes the pictures into FOLDER.
%   FILES = VBX_DEMO(...) returns the paths of the written files.
%
%   vbx_direct and vbx_filter must be on the path (see make_vbx).

  if nargin < 1 || isempty(folder)
    folder = fullfile(pwd, 'vbx_demo');
  end
  if ~exist(folder, 'dir')
    mkdir(folder);
  end

  picture = test_picture(120, 160);
  files = {fullfile(folder, 'original.png')};
  imwrite(picture, files{1});
  fprintf('Test picture: %d x %d, values from %.3f to %.3f\n', ...
          size(picture, 1), size(picture, 2), min(picture(:)), max(picture(:)));

  names = {'picture F-Transform', 'Lukasiewicz algebra, lower', ...
           'Lukasiewicz algebra, upper', 'standard real algebra'};
  widths = [4 4];
  lateral = [2 2];
  for t = 0:3
    if t == 1 || t == 2
      components = vbx_direct(picture, widths, lateral, t);
      filtered = vbx_filter(picture, widths, lateral, t);
    else
      components = vbx_direct(picture, widths, t);
      filtered = vbx_filter(picture, widths, t);
    end
    fprintf('\nType code %d (%s), H = [%g %g]', t, names{t + 1}, widths);
    if t == 1 || t == 2
      fprintf(', L = [%g %g]', lateral);
    end
    fprintf('\n  vbx_direct: %d x %d components; C(1:3, 1) = %s\n', ...
            size(components, 1), size(components, 2), sprintf('%.6f ', components(1:3, 1)));
    fprintf('  vbx_filter: %d x %d; Y(60, 80) = %.6f (original %.6f), mean |Y - X| = %.6f\n', ...
            size(filtered, 1), size(filtered, 2), filtered(60, 80), picture(60, 80), ...
            mean(abs(filtered(:) - picture(:))));
    files{end + 1} = fullfile(folder, sprintf('filtered_type%d.png', t)); %#ok<AGROW>
    imwrite(min(max(filtered, 0), 1), files{end});
  end

  signal = sin((0:99) / 8) + 0.2 * cos((0:99) * 2.7);
  components = vbx_direct(signal, 10, 3);
  smooth = vbx_filter(signal, 10, 3);
  fprintf('\nA signal of 1 x %d samples with H = 10, type code 3:\n', numel(signal));
  fprintf('  vbx_direct: %d x %d components; first three %s\n', ...
          size(components, 1), size(components, 2), sprintf('%.6f ', components(1:3)));
  fprintf('  vbx_filter: %d x %d; sample 50 %.6f (original %.6f)\n', ...
          size(smooth, 1), size(smooth, 2), smooth(50), signal(50));

  fprintf('\nPictures written:\n');
  fprintf('  %s\n', files{:});
end

function p = test_picture(m, n)
  % Gradient, a bright disc, stripes and a fixed ripple, within [0, 1].
  [x, y] = meshgrid(0:n - 1, 0:m - 1);
  disc = double((x - 0.6 * n) .^ 2 + (y - 0.4 * m) .^ 2 < (0.2 * m) ^ 2);
  stripes = 0.15 * (mod(floor(x / 6), 2) .* (y > 0.7 * m));
  ripple = 0.1 * mod(x .* y * 7919, 13) / 13;
  p = min(1, 0.2 + 0.4 * x / n + 0.3 * disc + stripes + ripple);
end
