/*
 * Starts a store product with empty texts, ready to be filled.
 */
#include "shop/ProductIAPInfo.h"

bool ProductIAPInfo::init() {
    localizedTitle.clear();
    localizedDescription.clear();
    price.clear();
    productIdentifier.clear();
    return true;
}
