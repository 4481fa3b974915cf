#pragma once
// The drawing modules of the catalogue; each appends its items in a fixed order.
#include <vector>

#include "art/ArtItem.h"

namespace fp::art::items {

using ItemList = std::vector<ArtItem>;

void AddFruits(ItemList& out);
void AddGlasses(ItemList& out);
void AddJuice(ItemList& out);
void AddDecorations(ItemList& out);
void AddCreams(ItemList& out);
void AddMachines(ItemList& out);
void AddHands(ItemList& out);
void AddCustomers(ItemList& out);
void AddBackgrounds(ItemList& out);
void AddUi(ItemList& out);
void AddFlow(ItemList& out);
void AddReward(ItemList& out);
void AddPromo(ItemList& out);
void AddMenuUi(ItemList& out);  // the menu's panels, switches, locks and tags
void AddPanels(ItemList& out);

// Shared by several modules (the fruit drawings reappear on buttons, decorations and the wheel).
// Draws fruit `index` (FruitPalette order) centred at (cx, cy), fitting a square of `size`.
void DrawFruit(Canvas& canvas, int index, float cx, float cy, float size);
// The game's gold coin of radius r centred at (cx, cy).
void DrawCoin(Canvas& canvas, float cx, float cy, float r);
// The menu's panel frame, w x h: header band, cream inner card.
void DrawPanel(Canvas& canvas, float w, float h);
// The padlock of the lock icons, in a 120 x 120 box at the origin.
void DrawPadlock(Canvas& canvas);

}  // namespace fp::art::items
