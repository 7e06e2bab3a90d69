#pragma once

#include <string>

namespace sim {

// The captcha picture: the answer's digits drawn on a grey 130 x 80 field,
// as a greyscale PNG file in standard base64, the form the client decodes.
class CaptchaImage {
public:
    static constexpr int kWidth = 130;
    static constexpr int kHeight = 80;

    // Characters other than the digits 0 to 9 are left blank.
    static std::string pngBase64(const std::string& digits);
};

}  // namespace sim
