/*
 * Feeds hand-built multipart bodies to `MultipartForm::parse` and looks up one part's content by
 * name in the result. The cases cover layout variations that must still parse, and cut-off or
 * unsuitable input that must give no parts rather than an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service/MultipartForm.h"

namespace {

using sim::MultipartForm;

// The line break after the content belongs to the delimiter that follows, so it is not part of
// what the parser should return. The caller appends the closing "--B--" itself.
std::string part(const std::string& disposition, const std::string& content) {
    return "--B\r\nContent-Disposition: form-data; " + disposition + "\r\n\r\n" + content + "\r\n";
}

TEST(ServiceMultipartForm, PartsAreFoundByNameWhateverTheFormLooksLike) {
    const std::string type = "multipart/form-data; boundary=B";
    struct Case {
        const char* what;
        std::string type;
        std::string body;
        std::string name;
        std::string content;  // of the part named `name`
        // Counted separately because an absent part also gives empty content. Without a closing
        // delimiter, two written parts count as 1, since nothing marks the end of the second.
        size_t parts;
    } cases[] = {
        {"two parts", type, part("name=\"a\"", "1") + part("name=\"b\"", "2") + "--B--\r\n", "b",
         "2", 2},
        {"a blank line before the first delimiter, as the client writes it", type,
         "\r\n" + part("name=\"a\"", "1") + "--B--\r\n", "a", "1", 1},
        {"the file part's name before a blank and its file name", type,
         part("name=\"file\" ; filename=\"avatar.jpg\" ", "PIC") + "--B--\r\n", "file", "PIC", 1},
        {"the file name first", type,
         part("filename=\"x.jpg\"; name=\"file\"", "PIC") + "--B--\r\n", "file", "PIC", 1},
        {"content holding line breaks and dashes", type,
         part("name=\"a\"", "x\r\n--C\r\n-B") + "--B--\r\n", "a", "x\r\n--C\r\n-B", 1},
        {"a quoted boundary", "multipart/form-data; boundary=\"B\"",
         part("name=\"a\"", "1") + "--B--\r\n", "a", "1", 1},
        {"no closing delimiter keeps the whole parts", type,
         part("name=\"a\"", "1") + part("name=\"b\"", "2"), "a", "1", 1},
        {"a part cut short", type, "--B\r\nContent-Disposition: form-data; name=\"a\"\r\n", "a",
         "", 0},
        {"not a form", "application/octet-stream", part("name=\"a\"", "1"), "a", "", 0},
        {"no boundary", "multipart/form-data", part("name=\"a\"", "1"), "a", "", 0},
        {"an empty body", type, "", "a", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<MultipartForm::Part> parts = MultipartForm::parse(c.type, c.body);
        EXPECT_EQ(parts.size(), c.parts);
        EXPECT_EQ(MultipartForm::content(parts, c.name), c.content);
    }
}

}  // namespace
