#pragma once

#include <string>

// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string base64_encode(const unsigned char* bytes, unsigned length);

// Decodes from the start and stops at the end, at the first "=" or at the first character
// outside the alphabet; whatever follows is ignored. A final lone character gives nothing.
std::string base64_decode(const std::string& text);
