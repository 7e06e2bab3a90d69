#pragma once

// The modules of the coin shop: top-up cards and store products, card entry, top-up history,
// card problem report.
#include "shop/BuyCardHistoryLayer.h"
#include "shop/BuyCardLayer.h"
#include "shop/BuyCardReportLayer.h"
#include "shop/CardInputLayer.h"
