/*
 * Finds decoded pictures by path and loads the missing ones, through a single instance created by
 * the first loadImage. The path map holds weak references, so a picture lives as long as some
 * handle or keptImages holds it.
 */
#include "graphics/ImageManager.h"

#include <cstdio>

std::unique_ptr<ImageManager> ImageManager::instance;

ImageHandle ImageManager::loadImage(const std::string& path, bool keep) {
    if (!instance)
        instance = std::make_unique<ImageManager>();
    // A failed load gives a handle without a picture, so callers can test exists().
    return ImageHandle(instance->getImagePtrbyURL(path, true, keep));
}

void ImageManager::releaseInstance() {
    if (!instance)
        return;
    instance->keptImages.clear();
    instance->imagesByPath.clear();
    instance.reset();
}

std::shared_ptr<RawImageData> ImageManager::getImagePtrbyURL(
    const std::string& path, bool loadIfMissing, bool keep) {
    std::printf("\t\t+++ Find image: %s\n", path.c_str());
    std::fflush(stdout);
    if (auto found = imagesByPath.find(path); found != imagesByPath.end()) {
        if (std::shared_ptr<RawImageData> alive = found->second.lock())
            return alive;
        // The expired entry must go, because emplace below would not replace it.
        imagesByPath.erase(found);
    }
    if (!loadIfMissing)
        return nullptr;

    std::printf("\t\t+++ Load image: %s\n", path.c_str());
    std::fflush(stdout);
    std::shared_ptr<RawImageData> loaded = loadImageData(path);
    // Failures are not recorded, so the next request for this path tries the disk again.
    if (!loaded) {
        std::printf("ImageManager::getImagePtrbyURL() : Failed to load image %s\n", path.c_str());
        std::fflush(stdout);
        return nullptr;
    }
    imagesByPath.emplace(path, loaded);
    if (keep)
        keptImages.emplace(path, loaded);
    return loaded;
}

std::shared_ptr<RawImageData> ImageManager::loadImageData(const std::string& path) {
    auto picture = std::make_shared<RawImageData>(path);
    if (!picture->loadFromFile(path, 0, cropTop, cropBottom, cropLeft, cropRight))
        return nullptr;
    return picture;
}
