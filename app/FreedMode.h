#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <vector>

#include "core/CommandLine.h"
#include "core/FileSystem.h"
#include "core/FreedPass.h"
#include "core/LargestFiles.h"

namespace varnelok {

class TTextOutput;

// The extent pass over the tree the command line's scan made, on as many threads as the
// walk had: gives every folder what deleting it would free and the tree that measure, marks
// the caption when compressed sizes are only bounds, and tells err how many files count
// their allocated size instead. eachFile, when given, receives every file's own figure.
TFreedFigures ShowFreedFigures(TFolderTree& tree, TFileSystem& fs, TTextOutput& text, const TCommandLine& line,
                               std::ostream& err, const TFreedOptions& eachFile = {});

// The extent pass as ShowFreedFigures, and the count files below the root that deleting
// would free the most of, largest first, equal figures in byte order of their paths.
std::vector<TFileRef> LargestFreed(TFolderTree& tree, TFileSystem& fs, TTextOutput& text, const TCommandLine& line,
                                   size_t count, std::ostream& err);

}  // namespace varnelok
