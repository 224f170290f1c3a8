function folder = make_vbx(folder)
%MAKE_VBX Build the plug-ins vbx_direct and vbx_filter with this host's mex.
%   MAKE_VBX builds both plug-ins, with the F-transform library compiled in,
%   into the folder out/vbx of the source tree, together with their help
%   files vbx_direct.m and vbx_filter.m.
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
  gateway = fullfile(here, 'mex_ftransform.cpp');
  direct = [{fullfile(here, 'vbx_direct.cpp'), gateway, ...
             fullfile(here, 'mex_ftransform_direct.cpp')}, library];
  filter = [{fullfile(here, 'vbx_filter.cpp'), gateway}, library];
  includes = {['-I' here], ['-I' libdir]};

  build_plugin(folder, 'vbx_direct', direct, includes, here);
  build_plugin(folder, 'vbx_filter', filter, includes, here);
  copyfile(fullfile(here, 'vbx_direct.m'), folder);
  copyfile(fullfile(here, 'vbx_filter.m'), folder);
end

function build_plugin(folder, name, sources, includes, here)
  % Results are compared bit for bit: no fused multiply-add.
  if exist('OCTAVE_VERSION', 'builtin')
    options = {};
    if isunix() && ~ismac()
      % Only mexFunction leaves the plug-in.
      options = {['-Wl,--version-script=' fullfile(here, 'exports.map')]};
    end
    saved = getenv('CXXFLAGS');
    setenv('CXXFLAGS', [mkoctfile('-p', 'CXXFLAGS') ' -std=c++17 -ffp-contract=off']);
    try
      mex('-o', fullfile(folder, name), includes{:}, options{:}, sources{:});
    catch failure
      setenv('CXXFLAGS', saved);
      rethrow(failure);
    end
    setenv('CXXFLAGS', saved);
  else
    mex('-outdir', folder, '-output', name, includes{:}, ...
        'CXXFLAGS=$CXXFLAGS -std=c++17 -ffp-contract=off', sources{:});
  end
end
