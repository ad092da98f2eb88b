#include "MTK/LAF/LAF_DecodedFile.h"

#include <algorithm>
#include <cctype>

#include "MTK/LAF/LAF_FFmpegDecodedFile.h"
#include "MTK/LAF/LAF_JuceDecodedFile.h"

namespace LAF {

std::unique_ptr<DecodedFile> OpenDecodedFile(const std::string& path, std::string& error)
{
    const auto dot = path.find_last_of('.');
    std::string extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    if (extension == "m4a" || extension == "aac" || extension == "mp4")
        return OpenFFmpegDecodedFile(path, error);
    return OpenJuceDecodedFile(path, error);
}

} // namespace LAF
