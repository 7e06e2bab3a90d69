/*
 * Turns a round-trip time into a signal level and puts that level's picture on the indicator.
 */
#include "table/widgets/Ping.h"

#include "engine/ui/ImageView.h"
#include "framework/resources/ResourceTables.h"

// Each limit is exclusive: 149 ms gives 6, 150 gives 5, and 700 gives 1.
int Ping::levelOfLag(int lagMs) {
    if (lagMs < 150) return 6;
    if (lagMs < 320) return 5;
    if (lagMs < 400) return 4;
    if (lagMs < 500) return 3;
    if (lagMs < kWeakestLag) return 2;
    return 1;
}

void Ping::setLevel(int level) {
    if (level < 1 || level > 6) level = 1;
    level_ = level;
    const std::string file = ResourceTables::pingPicture(level);
    if (picture && !file.empty()) {
        picture->loadTexture(file, engine::ui::Widget::TextureResType::PLIST);
    }
}
