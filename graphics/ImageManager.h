#pragma once

#include "graphics/ImageHandle.h"
#include "graphics/RawImageData.h"

#include <map>
#include <memory>
#include <string>

// The program's one cache of decoded pictures: a second request for a path while its picture lives
// returns the same pixels without reading the disk. Pictures asked for with keep stay until the end.
class ImageManager final {
public:
    static ImageHandle loadImage(const std::string& path, bool keep);
    static void releaseInstance();
    static ImageManager* getInstance() { return instance.get(); }

    std::shared_ptr<RawImageData> getImagePtrbyURL(const std::string& path, bool loadIfMissing, bool keep);
    std::shared_ptr<RawImageData> loadImageData(const std::string& path);

    std::map<std::string, std::weak_ptr<RawImageData>> imagesByPath;
    std::map<std::string, std::shared_ptr<RawImageData>> keptImages;
    int cropLeft = 0;
    int cropRight = 0;
    int cropTop = 0;
    int cropBottom = 0;

private:
    static std::unique_ptr<ImageManager> instance;
};
