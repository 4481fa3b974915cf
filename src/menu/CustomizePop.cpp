/*
 * Runs the panel where the player chooses a hand and a machine and buys a random locked one. Items
 * are reached through their lock overlays: an overlay's parent is the button, whose name gives the
 * unlock key. Refresh rebuilds the lists of locked items; a random button hands its list to
 * StartPick, the routine moves a highlight over it, FinishPick unlocks and charges, and Refresh
 * runs again. Choosing an item saves its index and changes the level's objects at once, so a
 * MainController must exist.
 */
#include "menu/CustomizePop.h"

#include "core/NameKey.h"
#include "core/PrefKeys.h"
#include "core/SoundManagerObj.h"
#include "level/MainController.h"
#include "menu/PanelSlide.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefTransaction.h"
#include "platform/ui/Image.h"
#include "result/CoinsCheck.h"

namespace fp {
namespace {

constexpr Color kHighlight{0.55f, 0.55f, 0.55f, 1};

void SetActive(const Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get()) g->SetActive(on);
}

// The item button a lock overlay sits on; its name is the item's key.
GameObject* ItemOf(const Ref<GameObject>& lock) {
  GameObject* overlay = lock.get();
  Transform* parent = overlay ? overlay->transform().parent() : nullptr;
  return parent ? &parent->gameObject() : nullptr;
}

// The selection marker of an item: its button's third child.
void Mark(const Ref<GameObject>& lock, bool on) {
  GameObject* item = ItemOf(lock);
  Transform* marker = item ? item->transform().GetChild(2) : nullptr;
  if (marker) {
    marker->gameObject().SetActive(on);
  } else if (item) {
    Log::Error("CustomizePop: item " + item->name + " has no selection marker (child 2)");
  }
}

// Clears every marker first, so a saved index outside the list leaves nothing marked.
void MarkOnly(const std::vector<Ref<GameObject>>& locks, int chosen) {
  for (const Ref<GameObject>& lock : locks) Mark(lock, false);
  if (chosen >= 0 && chosen < static_cast<int>(locks.size())) Mark(locks[static_cast<std::size_t>(chosen)], true);
}

void Unlock(const Ref<GameObject>& lock) {
  if (GameObject* item = ItemOf(lock)) NameKey::Unlock(NameKey::Of(*item));
}

void Tint(const Ref<GameObject>& lock, Color color) {
  if (Image* image = lock ? lock->GetComponent<Image>() : nullptr) image->color = color;
}

// Opens the unlocked items; lists the overlays of the locked ones.
void SortLocks(const std::vector<Ref<GameObject>>& locks, std::vector<Ref<GameObject>>& locked) {
  // Appends to `locked`, so the caller has to empty it first, or a second run would list the same
  // overlays twice.
  for (const Ref<GameObject>& lock : locks) {
    GameObject* item = ItemOf(lock);
    if (!item) continue;
    if (NameKey::IsUnlocked(NameKey::Of(*item))) {
      if (Button* b = item->GetComponent<Button>()) b->interactable = true;
      SetActive(lock, false);
    } else {
      locked.push_back(lock);
    }
  }
}

SpriteRenderer* FirstChildRenderer(const Ref<GameObject>& go) {
  Transform* child = go ? go->transform().GetChild(0) : nullptr;
  return child ? child->gameObject().GetComponent<SpriteRenderer>() : nullptr;
}

}  // namespace

std::span<const MessageEntry> CustomizePop::Messages() const {
  static constexpr MessageEntry table[] = {
      Message<&CustomizePop::HandsRandClick>("HandsRandClick"),
      Message<&CustomizePop::MachRandClick>("MachRandClick"),
      Message<&CustomizePop::CrossClick>("CrossClick"),
  };
  return table;
}

void CustomizePop::OnEnable() { Refresh(); }

// Runs on enabling and again after a pick, because unlocks and coins have changed by then.
void CustomizePop::Refresh() {
  PanelSlide::Open(gameObject(), CrossBtn.get());
  LockHands.clear();
  LockMach.clear();
  MarkOnly(HandLocks, PlayerPrefs::GetInt(PrefKeys::HandPref));
  MarkOnly(MachLocks, PlayerPrefs::GetInt(PrefKeys::MachNum));
  {
    // The block closes the transaction before SortLocks reads the unlocks, so the free items
    // already count as open there.
    PrefTransaction grant(PlayerPrefs::Current());  // the four free items land together
    for (int i = 0; i < kFreeHands && i < static_cast<int>(HandLocks.size()); ++i) Unlock(HandLocks[static_cast<std::size_t>(i)]);
    if (!MachLocks.empty()) Unlock(MachLocks[0]);
  }
  SortLocks(HandLocks, LockHands);
  SortLocks(MachLocks, LockMach);
  const bool affordable = PlayerPrefs::GetInt(PrefKeys::CoinBar) >= kPrice;
  // A random button needs something left to win, the full price and no pick in progress; a balance
  // equal to the price is enough.
  if (Button* b = MachRandBtn.get()) b->interactable = !LockMach.empty() && affordable && !picking_;
  if (Button* b = HandRandBtn.get()) b->interactable = !LockHands.empty() && affordable && !picking_;
}

void CustomizePop::HandsClick(int i) {
  MainController* mc = MainController::_Instance.get();
  // The index must fit both picture lists, since both are read below; a bad one returns before
  // anything is saved.
  if (!mc || i < 0 || i >= static_cast<int>(mc->HandSps1.size()) || i >= static_cast<int>(mc->HandSps2.size())) {
    Log::Error("CustomizePop: hand " + std::to_string(i) + " is not in the level's hand pictures");
    return;
  }
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayRandomClick();
  PlayerPrefs::SetInt(PrefKeys::HandPref, i);
  MarkOnly(HandLocks, i);
  const std::size_t at = static_cast<std::size_t>(i);
  if (SpriteRenderer* hand = mc->_HandObj ? mc->_HandObj->gameObject().GetComponent<SpriteRenderer>() : nullptr) {
    hand->sprite = mc->HandSps1[at];
  }
  // Both machine-owned hands get the picture whichever machine is showing, so a later machine
  // change already has the right hand.
  for (const Ref<GameObject>* own : {&mc->Hand4Machine, &mc->Hand6Machine}) {
    if (SpriteRenderer* r = FirstChildRenderer(*own)) r->sprite = mc->HandSps2[at];
  }
}

void CustomizePop::MachClick(int i) {
  MainController* mc = MainController::_Instance.get();
  if (!mc || i < 0 || i >= static_cast<int>(mc->AllMachines.size())) {
    Log::Error("CustomizePop: machine " + std::to_string(i) + " is not in the level");
    return;
  }
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayRandomClick();
  PlayerPrefs::SetInt(PrefKeys::MachNum, i);
  MainmenuObj* menu = _MainmenuObj.get();
  // Gives null when the menu has no display for n, so the level may hold more machines than the
  // menu shows. Callers pass n of 0 or more.
  auto display = [menu](int n) -> GameObject* {
    if (!menu || n >= static_cast<int>(menu->AllMainmenu_Machines.size())) return nullptr;
    return menu->AllMainmenu_Machines[static_cast<std::size_t>(n)].get();
  };
  for (int n = 0; n < static_cast<int>(MachLocks.size()); ++n) {
    Mark(MachLocks[static_cast<std::size_t>(n)], false);
    if (GameObject* d = display(n)) d->SetActive(false);
  }
  if (i < static_cast<int>(MachLocks.size())) Mark(MachLocks[static_cast<std::size_t>(i)], true);
  if (GameObject* d = display(i)) d->SetActive(true);
  for (const Ref<GameObject>& machine : mc->AllMachines) SetActive(machine, false);
  SetActive(mc->AllMachines[static_cast<std::size_t>(i)], true);

  // Machines 3 and 5 bring their own hand, so the plain one is hidden for them. Only its renderer
  // is switched; the hand object itself stays active.
  SpriteRenderer* plain = mc->_HandObj ? mc->_HandObj->gameObject().GetComponent<SpriteRenderer>() : nullptr;
  if (plain) plain->set_enabled(i != 3 && i != 5);
  SetActive(mc->Hand4Machine, i == 3);
  SetActive(mc->Hand6Machine, i == 5);
}

void CustomizePop::HandsRandClick() { StartPick(LockHands); }
void CustomizePop::MachRandClick() { StartPick(LockMach); }

void CustomizePop::StartPick(std::vector<Ref<GameObject>>& locked) {
  if (picking_ || locked.empty()) return;  // the buttons are off then; a stray call changes nothing
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayRandomClick();
  picking_ = true;
  // Both buttons go off, not just the pressed one, because the two kinds of pick share the same
  // timer, result and list pointer.
  for (Button* b : {HandRandBtn.get(), MachRandBtn.get()}) {
    if (b) b->interactable = false;
  }
  waitVal = 0;
  RandVal = 0;
  // Keeps the list for FinishPick, which OnDisable can call without the routine. List and cleared
  // result are set before the routine starts, as with one locked item it reaches FinishPick
  // without waiting.
  pickList_ = &locked;
  pickResult_.reset();
  StartCoroutine(RandomPick(&locked));
}

Routine CustomizePop::RandomPick(std::vector<Ref<GameObject>>* locked) {
  if (locked->size() == 1) {
    pickResult_ = (*locked)[0];
  } else {
    while (waitVal < 0.3f) {
      RandVal = Random::Range(0, static_cast<int>(locked->size()));
      // Adds half of one frame's time per pass, although a pass lasts 0.1 s. At 60 frames a second
      // that is about 0.0083, so some 36 passes, or roughly 3.6 s, reach 0.3.
      waitVal += Time::deltaTime() / 2;
      for (const Ref<GameObject>& lock : *locked) Tint(lock, Color::white());
      Tint((*locked)[static_cast<std::size_t>(RandVal)], kHighlight);
      // Stored on every pass, so a panel closed midway still has an item to hand over.
      pickResult_ = (*locked)[static_cast<std::size_t>(RandVal)];
      co_await WaitForSeconds(0.1f);
    }
    co_await WaitForSeconds(0.1f);
  }
  // Has to come before Refresh, which empties the list pickList_ points to and keeps the random
  // buttons off while picking_ is set.
  FinishPick();
  Refresh();
}

void CustomizePop::FinishPick() {
  // Reached from the routine's end and from OnDisable; clearing the flag at once means one pick is
  // charged only once.
  if (!picking_) return;
  picking_ = false;
  GameObject* item = ItemOf(pickResult_);
  if (!item) {
    Log::Error("CustomizePop: the random pick ended without an item; nothing paid");
    return;
  }
  for (const Ref<GameObject>& lock : *pickList_) Tint(lock, Color::white());
  // Opened before the unlock and held to the end of the function, so item and payment belong to
  // one transaction.
  PrefTransaction purchase(PlayerPrefs::Current());
  NameKey::Unlock(NameKey::Of(*item));
  if (CoinsCheck* wallet = CoinsCheck::_instance.get()) {
    wallet->CoinRelease(kPrice);
  } else {
    Log::Error("CustomizePop: no coin wallet in the scene; the price is taken from the balance directly");
    PlayerPrefs::SetInt(PrefKeys::CoinBar, PlayerPrefs::GetInt(PrefKeys::CoinBar) - kPrice);
  }
}

void CustomizePop::OnDisable() {
  // Closing the panel stops the pick's routine: the item it reached is still the player's.
  FinishPick();
}

// Leaves a running pick alone; OnDisable settles it once the panel is disabled.
void CustomizePop::CrossClick() { PanelSlide::Close(gameObject(), CrossBtn.get(), _MainPanel.get()); }

}  // namespace fp
