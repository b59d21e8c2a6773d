// The names a file's #define lines give the macro list, found without
// analysing the file: only the comment and literal states decide which '#'
// starts a directive.
#pragma once

#include <cstddef>

#include "model/name_list.h"
#include "utils/large_memory.h"

namespace kdl {

/// Appends to `names`, in line order, the name of every #define line of the
/// file open on `fd` that the line scanner would read (a name may repeat).
/// `size` is the file's size when it was opened; `buffer` holds its bytes
/// meanwhile and may be kept from file to file. The caller closes `fd`.
void list_define_names(int fd, size_t size, LargeVector<char>& buffer, NameList& names);

}  // namespace kdl
