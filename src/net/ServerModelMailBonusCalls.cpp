#include "net/ServerModel.h"

std::vector<ServerModel::CallRow> ServerModel::mailBonusRows() {
    return {};
}
