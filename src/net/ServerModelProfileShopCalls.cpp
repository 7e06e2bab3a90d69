#include "net/ServerModel.h"

std::vector<ServerModel::CallRow> ServerModel::profileShopRows() {
    return {};
}
