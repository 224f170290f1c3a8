function folder = make_vbx(folder)
%MAKE_VBX Build the plug-ins vbx_direct and vbx_filter with this host's mex.
%   MAKE_VBX builds both plug-ins, with the F-transform library compiled in,
%   into the folder out/vbx of the source tree, together with their help
%   files vbx_direct.m and vbx_filter.m, and prints what it compiles as it
%   goes (about 15 s in all).
%   MAKE_VBX(FOLDER) builds them into FOLDER instead (created when missing).
%   FOLDER = MAKE_VBX(...) returns the folder; add it to the path to use the
%   plug-ins:
%
%     addpath(make_vbx());
%     C = vbx_direct(magic(10), [3 3], 3);
%
%   Runs in GNU Octave (mkoctfile, from the package liboctave-dev) and in
%   MATLAB (mex with a C++17 compiler).

  here = fileparts(mfilename('fullpath'));
  root = fileparts(here);
  if nargin < 1 || isempty(folder)
    folder = fullfile(root, 'out', 'vbx');
  end
  if ~exist(folder, 'dir')
    mkdir(folder);
  end

  libdir = fullfile(root, 'f_transform', 'lib');
  listing = dir(fullfile(libdir, '*.cpp'));
  library = fullfile(libdir, {listing.name});
  [names, sources] = plugin_sources(here);
  sources = cellfun(@(s) [s, library], sources, 'UniformOutput', false);
  includes = {['-I' here], ['-I' libdir]};

  started = tic;
  if exist('OCTAVE_VERSION', 'builtin')
    build_octave(folder, names, sources, includes, here);
  else
    for k = 1:numel(names)
      build_matlab(folder, names{k}, sources{k}, includes);
    end
  end
  for k = 1:numel(names)
    copyfile(fullfile(here, [names{k} '.m']), folder);
  end
  fprintf('make_vbx: %s built in %.0f s, with their help files, in %s\n', ...
          strjoin(names, ' and '), toc(started), folder);
end

function [names, sources] = plugin_sources(here)
  % plugin_sources.txt, which the CMake builds read too: one line per
  % plug-in, its name, a colon and its sources in this folder; lines
  % starting with # are comments.
  lines = strtrim(regexp(fileread(fullfile(here, 'plugin_sources.txt')), '\r?\n', 'split'));
  lines = lines(~cellfun(@isempty, lines) & ~strncmp(lines, '#', 1));
  names = cell(1, numel(lines));
  sources = cell(1, numel(lines));
  for k = 1:numel(lines)
    [name, files] = strtok(lines{k}, ':');
    if isempty(files)
      error('make_vbx: a line of plugin_sources.txt without a colon: %s', lines{k});
    end
    names{k} = strtrim(name);
    sources{k} = fullfile(here, strsplit(strtrim(files(2:end))));
  end
end

function build_octave(folder, names, sources, includes, here)
  % Each source is compiled once, also those both plug-ins share, and the
  % progress is printed as it goes.
  objdir = tempname();
  mkdir(objdir);
  cleanup = onCleanup(@() remove_folder(objdir));
  saved = getenv('CXXFLAGS');
  restore = onCleanup(@() setenv('CXXFLAGS', saved));
  % Results are compared bit for bit: no fused multiply-add.
  setenv('CXXFLAGS', [mkoctfile('-p', 'CXXFLAGS') ' -std=c++17 -ffp-contract=off']);

  all_sources = unique([sources{:}], 'stable');
  objects = containers.Map();
  for k = 1:numel(all_sources)
    [~, base] = fileparts(all_sources{k});
    fprintf('make_vbx: compiling %s (%d of %d)\n', base, k, numel(all_sources));
    fflush(stdout);
    object = fullfile(objdir, sprintf('%02d_%s.o', k, base));
    mkoctfile('--mex', '-c', includes{:}, all_sources{k}, '-o', object);
    objects(all_sources{k}) = object;
  end

  options = {};
  if isunix() && ~ismac()
    % Only mexFunction leaves the plug-in.
    options = {['-Wl,--version-script=' fullfile(here, 'exports.map')]};
  end
  for k = 1:numel(names)
    fprintf('make_vbx: linking %s.mex\n', names{k});
    fflush(stdout);
    linked = cellfun(@(s) objects(s), sources{k}, 'UniformOutput', false);
    mkoctfile('--mex', '-o', fullfile(folder, [names{k} '.mex']), linked{:}, options{:});
  end
end

function build_matlab(folder, name, sources, includes)
  fprintf('make_vbx: compiling and linking %s from %d sources\n', name, numel(sources));
  drawnow();
  % Results are compared bit for bit: no fused multiply-add.
  mex('-outdir', folder, '-output', name, includes{:}, ...
      'CXXFLAGS=$CXXFLAGS -std=c++17 -ffp-contract=off', sources{:});
end

function remove_folder(folder)
  if exist(folder, 'dir')
    confirm_recursive_rmdir(false, 'local');
    rmdir(folder, 's');
  end
end
