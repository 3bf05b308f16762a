// The program's run-length packed file form ("X", a 16-bit packed length and
// the packed bytes, repeated; "Z" at the end). Not built yet: both calls
// answer 0 and write nothing.
#pragma once

int squeeze_file(const char* source, const char* target);
int unsqueeze_file(const char* source, const char* target);
