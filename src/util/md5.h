#pragma once

#include <string>

// MD5 digest of the text's bytes as 32 lower-case hexadecimal digits; names cached downloads.
std::string md5(std::string text);
