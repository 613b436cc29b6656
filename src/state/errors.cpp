/*
 * Builds the list-index message from the index, the table name and its bounds, then throws it.
 */
#include "state/errors.h"

namespace eng {

void listindexerror(const char* table, long long i, long long lo, long long hi) {
  throw ListIndexError(std::string("List index out of bounds (") + std::to_string(i) + ") in " +
                       table + " [" + std::to_string(lo) + ".." + std::to_string(hi) + "]");
}

}  // namespace eng
