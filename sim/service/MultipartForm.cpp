/*
 * Splits a multipart/form-data body into named parts and looks a part up by its name. parse()
 * takes the boundary from the content type, walks the body from delimiter to delimiter and cuts
 * each part into headers and content at the first blank line. A body that breaks off early still
 * gives the parts completed before the break.
 */
#include "service/MultipartForm.h"

#include "service/LowerAscii.h"

namespace sim {

namespace {

std::string boundaryOf(const std::string& contentType) {
    // Only the lowered copy is searched. The boundary itself is cut from the original text at the
    // same offset, because its case matters when it is looked for in the body.
    const std::string lower = lowerAscii(contentType);
    const size_t at = lower.find("boundary=");
    if (lower.compare(0, 19, "multipart/form-data") != 0 || at == std::string::npos) return "";
    std::string boundary = contentType.substr(at + 9);
    if (!boundary.empty() && boundary.front() == '"') {
        const size_t close = boundary.find('"', 1);
        return close == std::string::npos ? "" : boundary.substr(1, close - 1);
    }
    return boundary.substr(0, boundary.find_first_of("; \t"));
}

// The value of name="..." in a part's headers. The client writes its file part's header as
// name="file" ; filename=..., so "filename=" must not be taken for "name=".
std::string nameOf(const std::string& headers) {
    const std::string lower = lowerAscii(headers);
    const std::string key = "name=\"";
    for (size_t at = lower.find(key); at != std::string::npos; at = lower.find(key, at + 1)) {
        // In filename=" the key is found four characters in, so the four before it spell "file"
        // and the search moves on.
        if (at >= 4 && lower.compare(at - 4, 4, "file") == 0) continue;
        const size_t start = at + key.size();
        const size_t end = headers.find('"', start);
        if (end == std::string::npos) return "";
        return headers.substr(start, end - start);
    }
    return "";
}

}  // namespace

std::vector<MultipartForm::Part> MultipartForm::parse(const std::string& contentType,
                                                      const std::string& body) {
    std::vector<Part> parts;
    const std::string boundary = boundaryOf(contentType);
    if (boundary.empty()) return parts;
    const std::string delimiter = "--" + boundary;
    size_t at = body.find(delimiter);
    while (at != std::string::npos) {
        at += delimiter.size();
        if (body.compare(at, 2, "--") == 0) break;  // the closing delimiter
        const size_t headersStart = body.find("\r\n", at);
        if (headersStart == std::string::npos) break;
        const size_t headersEnd = body.find("\r\n\r\n", headersStart);
        if (headersEnd == std::string::npos) break;
        const size_t contentStart = headersEnd + 4;
        // The line break before a delimiter belongs to the delimiter, so the content ends ahead of
        // it and may hold line breaks of its own.
        const size_t next = body.find("\r\n" + delimiter, contentStart);
        if (next == std::string::npos) break;
        parts.push_back({nameOf(body.substr(headersStart, headersEnd - headersStart)),
                         body.substr(contentStart, next - contentStart)});
        // Skips only the line break, so the next round starts on the delimiter and steps over it
        // as the first round did.
        at = next + 2;
    }
    return parts;
}

std::string MultipartForm::content(const std::vector<Part>& parts, const std::string& name) {
    for (const Part& p : parts) {
        if (p.name == name) return p.content;
    }
    return "";
}

}  // namespace sim
