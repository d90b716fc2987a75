// The check that a caller's classification name is one of the database's.
#pragma once

// 1 when name equals, byte for byte, one of the names QOR_AllClassificationNames
// returns; 2 when not; -2 after "A subroutine failed" when that list fails.
int Util_ClassificationExists(const char* name);
