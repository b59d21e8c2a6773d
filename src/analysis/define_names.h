// The names a file's #define lines give the macro list, found without
// analysing the file: only the comment and literal states decide which '#'
// starts a directive.
#pragma once

#include "model/name_list.h"

namespace kdl {

/// Appends to `names`, in line order, the name of every #define line of the
/// file open on `fd` that the line scanner would read (a name may repeat).
/// Reads the file in the scanner's pieces; the caller closes `fd`.
void list_define_names(int fd, NameList& names);

}  // namespace kdl
