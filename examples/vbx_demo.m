function files = vbx_demo(folder, picturefile)
%VBX_DEMO A short tour of vbx_direct and vbx_filter: filtering a noisy picture.
%   VBX_DEMO makes a test picture and a noisy copy of it (Gaussian noise of
%   standard deviation 0.1 from a fixed seed, clipped to [0, 1]), runs
%   vbx_direct and vbx_filter on the noisy copy with each type code, prints
%   the sizes, a few values and the PSNR against the clean picture before
%   and after each filter, and writes into the folder vbx_demo of the
%   current folder:
%     original.png, noisy.png     the clean picture and its noisy copy
%     filtered_type0.png ... filtered_type3.png
%                                 the noisy copy filtered with type code 0 to 3
%     panel.png                   all of them side by side, each titled with
%                                 its type code, algebra and PSNR
%   The paths of the written files are printed at the end.
%   VBX_DEMO(FOLDER) writes the files into FOLDER.
%   VBX_DEMO(FOLDER, PICTUREFILE) uses the picture in PICTUREFILE (anything
%   imread reads; colour is converted to grey) instead of the test picture.
%   FILES = VBX_DEMO(...) returns the paths of the written files.
%
%   vbx_direct and vbx_filter must be on the path (see make_vbx). The panel
%   is drawn without a display in GNU Octave with the gnuplot graphics
%   toolkit (Debian: gnuplot-nox, with fonts-freefont-otf for the titles).

  if nargin < 1 || isempty(folder)
    folder = fullfile(pwd, 'vbx_demo');
  end
  if ~exist(folder, 'dir')
    mkdir(folder);
  end

  if nargin < 2 || isempty(picturefile)
    picture = test_picture(120, 160);
    source = 'test picture';
    fprintf('Test picture: %d x %d', size(picture, 1), size(picture, 2));
  else
    picture = read_grey_picture(picturefile);
    [~, name, extension] = fileparts(picturefile);
    % Quotes and backslashes would end gnuplot's title strings.
    source = regexprep([name extension], '["\\\\]', '');
    fprintf('Picture %s: %d x %d, taken as grey', picturefile, size(picture, 1), size(picture, 2));
  end
  fprintf(', values from %.3f to %.3f\n', min(picture(:)), max(picture(:)));

  sigma = 0.1;
  noisy = min(max(picture + sigma * fixed_noise(size(picture)), 0), 1);
  noisy_psnr = psnr_of(noisy, picture);
  fprintf('Noisy copy: Gaussian noise of standard deviation %g (fixed seed), clipped to [0, 1];\n', sigma);
  fprintf('  PSNR against the clean picture %.2f dB\n', noisy_psnr);

  files = {fullfile(folder, 'original.png'), fullfile(folder, 'noisy.png')};
  imwrite(picture, files{1});
  imwrite(noisy, files{2});

  names = {'picture F-Transform', 'Lukasiewicz algebra, lower', ...
           'Lukasiewicz algebra, upper', 'standard real algebra'};
  widths = [4 4];
  lateral = [2 2];
  filtered = cell(1, 4);
  after = zeros(1, 4);
  for t = 0:3
    if t == 1 || t == 2
      components = vbx_direct(noisy, widths, lateral, t);
      filtered{t + 1} = vbx_filter(noisy, widths, lateral, t);
    else
      components = vbx_direct(noisy, widths, t);
      filtered{t + 1} = vbx_filter(noisy, widths, t);
    end
    y = filtered{t + 1};
    after(t + 1) = psnr_of(y, picture);
    fprintf('\nType code %d (%s), H = [%g %g]', t, names{t + 1}, widths);
    if t == 1 || t == 2
      fprintf(', L = [%g %g]', lateral);
    end
    fprintf('\n  vbx_direct: %d x %d components; C(1:3, 1) = %s\n', ...
            size(components, 1), size(components, 2), sprintf('%.6f ', components(1:3, 1)));
    fprintf('  vbx_filter: %d x %d; PSNR %.2f dB (noisy %.2f dB), mean |Y - X| = %.6f\n', ...
            size(y, 1), size(y, 2), after(t + 1), noisy_psnr, mean(abs(y(:) - noisy(:))));
    files{end + 1} = fullfile(folder, sprintf('filtered_type%d.png', t)); %#ok<AGROW>
    imwrite(min(max(y, 0), 1), files{end});
  end

  fprintf('\nPSNR against the clean picture, H = [%g %g], L = [%g %g]:\n', widths, lateral);
  fprintf('  %-40s %6.2f dB\n', 'noisy copy', noisy_psnr);
  for t = 0:3
    fprintf('  %-40s %6.2f dB\n', sprintf('type code %d, %s', t, names{t + 1}), after(t + 1));
  end
  fprintf(['  (the Lukasiewicz transforms bound the picture from below and from above:\n' ...
           '   they shrink or grow bright shapes, they do not remove noise)\n']);

  titles = {['original\n' source], sprintf('noisy copy (noise of standard deviation %g)\\nPSNR %.2f dB', ...
                                sigma, noisy_psnr)};
  for t = 0:3
    titles{end + 1} = sprintf('type code %d: %s\\nPSNR %.2f dB -> %.2f dB', ...
                              t, names{t + 1}, noisy_psnr, after(t + 1)); %#ok<AGROW>
  end
  panel = fullfile(folder, 'panel.png');
  if draw_panel(panel, [{picture, noisy}, filtered], titles, ...
                sprintf(['PSNR against the original; H = [%g %g] for every type code, ' ...
                         'L = [%g %g] for type codes 1 and 2'], widths, lateral))
    files{end + 1} = panel;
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

function p = read_grey_picture(file)
  % Grey values in [0, 1] of the first picture of the file.
  [p, map] = imread(file);
  if ~isempty(map)
    p = ind2rgb(p, map);
  end
  p = im2double(p);
  if size(p, 3) >= 3
    p = rgb2gray(p(:, :, 1:3));
  elseif size(p, 3) > 1
    p = p(:, :, 1);
  end
  p = double(p);
  if size(p, 1) < 2 || size(p, 2) < 2
    error('vbx_demo: %s is not a picture of at least 2 x 2 samples.', file);
  end
end

function noise = fixed_noise(sz)
  % The same noise on every run, without changing the caller's generator.
  if exist('OCTAVE_VERSION', 'builtin')
    saved = randn('state');
    randn('state', 20240611);
    noise = randn(sz);
    randn('state', saved);
  else
    noise = randn(RandStream('mt19937ar', 'Seed', 20240611), sz);
  end
end

function db = psnr_of(picture, reference)
  % Peak signal-to-noise ratio for values in [0, 1]; Inf when they agree.
  db = 10 * log10(1 / mean((picture(:) - reference(:)) .^ 2));
end

function written = draw_panel(file, pictures, titles, caption)
  % Three columns of pictures with their titles, printed to a PNG file.
  written = false;
  in_octave = exist('OCTAVE_VERSION', 'builtin') ~= 0;
  columns = 3;
  rows = ceil(numel(pictures) / columns);
  % Each picture fits a box of 480 x 360 pixels with room for two title
  % lines above it; large pictures are shown at every k-th sample.
  boxw = 480;
  boxh = 360;
  titleh = 72;
  gap = 16;
  captionh = 34;
  width = columns * boxw + (columns + 1) * gap;
  height = rows * (boxh + titleh) + gap + captionh;
  [m, n] = size(pictures{1});
  step = max(1, ceil(max(m / boxh, n / boxw)));

  try
    if in_octave
      if isempty(file_in_path(getenv('PATH'), 'gnuplot'))
        fprintf(['\nNo panel: Octave draws it without a display with gnuplot, which is ' ...
                 'not installed\n(Debian: apt-get install gnuplot-nox fonts-freefont-otf).\n']);
        return;
      end
      % gnuplot's warnings (it is "discouraged", Ghostscript is missing)
      % do not concern a PNG printed through cairo.
      saved = warning('off', 'Octave:gnuplot-graphics');
      restore = onCleanup(@() warning(saved));
      fig = figure('visible', 'off');
      graphics_toolkit(fig, 'gnuplot');
      warning('off', 'print:nogs');
      % gnuplot's cairo terminal prints 72 pixels per inch.
      set(fig, 'paperunits', 'inches', 'papersize', [width height] / 72, ...
               'paperposition', [0 0 width height] / 72);
      device = {'-dpngcairo'};
    else
      fig = figure('visible', 'off', 'units', 'pixels', 'position', [0 0 width height]);
      set(fig, 'paperpositionmode', 'auto');
      device = {'-dpng', '-r0'};
    end
    closer = onCleanup(@() close(fig));
    set(fig, 'color', 'w');
    for k = 1:numel(pictures)
      r = floor((k - 1) / columns);
      c = mod(k - 1, columns);
      left = gap + c * (boxw + gap);
      bottom = captionh + (rows - 1 - r) * (boxh + titleh);
      ax = axes('parent', fig, 'units', 'normalized', ...
                'position', [left / width, bottom / height, boxw / width, boxh / height]);
      shown = min(max(pictures{k}(1:step:end, 1:step:end), 0), 1);
      image(repmat(shown, [1 1 3]), 'parent', ax);
      axis(ax, 'image', 'off');
      text_title = titles{k};
      if ~in_octave
        text_title = regexp(text_title, '\\n', 'split');
      end
      title(ax, text_title, 'fontsize', 15, 'interpreter', 'none');
    end
    ax = axes('parent', fig, 'units', 'normalized', 'position', [0, 0, 1, captionh / height]);
    axis(ax, 'off');
    text(0.5, 0.5, caption, 'parent', ax, 'horizontalalignment', 'center', ...
         'verticalalignment', 'middle', 'fontsize', 13, 'interpreter', 'none');
    print(fig, file, device{:});
    written = true;
  catch failure
    fprintf('\nNo panel: %s\n', failure.message);
  end
end
