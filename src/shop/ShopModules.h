#pragma once

#include "framework/GModuleStub.h"

// The modules of the coin shop: top-up cards, card input, top-up history, card problem
// report. Each loads its layout and joins the lists of its registry entry; its content is built
// with its own screen.

class BuyCardLayer : public GModuleStub<BuyCardLayer> {
public:
    void onHide() override { closeModule(); }
};

class CardInputLayer : public GModuleStub<CardInputLayer> {
public:
    void onHide() override { closeModule(); }
};

class BuyCardHistoryLayer : public GModuleStub<BuyCardHistoryLayer> {
public:
    void onHide() override { closeModule(); }
};

class BuyCardReportLayer : public GModuleStub<BuyCardReportLayer> {
public:
    void onHide() override { closeModule(); }
};
