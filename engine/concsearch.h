// Search of BADs from concordance codes: the pieces of its statements.
#pragma once

#include <cstdint>
#include <string>

#include "qorlib.h"

// The condition on the codes: for every criterion with a code, in order,
// CONCORDANCE.<internal name>='<code, quotes doubled>', joined by " and ".
// 1, or -2 after "A subroutine failed" (a name without internal name).
int Lib_ConcordanceWhere(const ConcordanceRecord* criteria, int32_t count, std::string& where);
// The code columns of every criterion, CONCORDANCE.<internal name>, joined
// by ",". 1, or -2 after "A subroutine failed".
int Lib_ConcordanceSelectList(const ConcordanceRecord* criteria, int32_t count,
                              std::string& selectList);
