/*
 * Keeps one leaderboard panel, fills it with invented players on first opening and scrolls it from
 * keyboard or gamepad. Awake claims the shared instance, Start registers the panel and hides it,
 * and enableThis creates the rows before the panel is shown. Rows are kept between openings, so
 * the names stay the same until the panel is destroyed.
 */
#include "menus/leader_board.h"

#include "menus/made_up_players.h"
#include "menus/menu_records.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "save/hub.h"

namespace sc {

void LeaderBoardItem::SetItemData(const std::string& name) {
    if (playerName) playerName->text = name;
}

void LeaderBoardItem::Describe(Fields<LeaderBoardItem>& f) {
    f.add("playerName", &LeaderBoardItem::playerName).add("rank", &LeaderBoardItem::rank);
}

void LeaderBoard::Awake() {
    // A second leaderboard destroys its own object and leaves the first in place. Start and
    // OnDestroy compare with the instance again, so the duplicate neither registers nor clears the
    // reference.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void LeaderBoard::Start() {
    if (instance.get() != this) return;
    RegisterPanel(*this);
    disableThis();
}

void LeaderBoard::OnDestroy() {
    if (instance.get() == this) instance.reset();
    MenuPanel::OnDestroy();
}

void LeaderBoard::enableThis() {
    // An empty list means no row has been made yet. If the row template was unusable, the list is
    // still empty and the next opening tries again.
    if (PlayersInfo.empty()) SpawnAllPlayersData();
    if (playerRow) {
        const HUB* hub = HUB::Instance();
        // The conditional produces a temporary string that the reference keeps alive, so the name
        // is valid with or without a hub.
        const std::string& name = hub ? hub->database.player_name : std::string();
        playerRow->text = "You: " + (name.empty() ? std::string("Default") : name);
    }
    MenuPanel::enableThis();
}

void LeaderBoard::Update() {
    ScrollView* scroll = scrollView.get();
    if (!scroll) return;
    if (Input::GetKeyDown(Key::Up) || Input::GetButtonDown(GamepadButton::DpadUp)) scroll->Scroll(1);
    if (Input::GetKeyDown(Key::Down) || Input::GetButtonDown(GamepadButton::DpadDown))
        scroll->Scroll(-1);
}

void LeaderBoard::CloseScreen() {
    if (UiController* controller = UiController::Instance.get()) controller->BackButton();
}

void LeaderBoard::ShowLeaderBoard() { gameObject().SetActive(true); }

void LeaderBoard::SpawnAllPlayersData() {
    const LeaderBoardNames names = LeaderBoardNames::Load(LeaderBoardData);
    const std::vector<std::string> players = MadeUpPlayers(names, totalPlayers, random_);
    // Rows are appended, never replaced. With 50 rows present, a further call starts at index 50,
    // which PlaceRow labels "51.".
    const std::size_t first = PlayersInfo.size();
    for (std::size_t i = 0; i < players.size(); ++i) {
        GameObject* row = Instantiate(leaderBoardItem, Vec3(0), Quat(1, 0, 0, 0),
                                      contentPanel ? contentPanel.get() : nullptr);
        LeaderBoardItem* item = row ? row->GetComponent<LeaderBoardItem>() : nullptr;
        if (!item) {
            Log::Warning("LeaderBoard: the row template has no LeaderBoardItem");
            return;
        }
        PlayersInfo.push_back(item);
        // Each pass either adds exactly one row or returns, so first + i is the row just added.
        PlayersInfo[first + i]->SetItemData(players[i]);
        PlaceRow(*row, first + i);
    }
    // The container grows to hold all rows, earlier fills included: 50 rows of 72 give a height of
    // 3600.
    if (RectTransform* content = contentPanel ? contentPanel->GetComponent<RectTransform>() : nullptr)
        content->sizeDelta.y = rowHeight * static_cast<float>(PlayersInfo.size());
}

void LeaderBoard::PlaceRow(GameObject& row, std::size_t index) const {
    if (LeaderBoardItem* item = row.GetComponent<LeaderBoardItem>(); item && item->rank)
        item->rank->text = std::to_string(index + 1) + ".";
    RectTransform* rect = row.GetComponent<RectTransform>();
    if (!rect) return;
    // The anchors span the container's full width, and the offset grows with the index: at a row
    // height of 72, index 2 sits at 144 and reads "3.".
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    rect->pivot = {0.5f, 0};
    rect->anchoredPosition = {0, rowHeight * static_cast<float>(index)};
}

void LeaderBoard::Describe(Fields<LeaderBoard>& f) {
    f.add("LeaderBoardData", &LeaderBoard::LeaderBoardData)
        .add("leaderBoardItem", &LeaderBoard::leaderBoardItem)
        .add("contentPanel", &LeaderBoard::contentPanel)
        .add("totalPlayers", &LeaderBoard::totalPlayers)
        .add("playerRow", &LeaderBoard::playerRow)
        .add("rowHeight", &LeaderBoard::rowHeight)
        .add("scrollView", &LeaderBoard::scrollView);
    f.op("ShowLeaderBoard", &LeaderBoard::ShowLeaderBoard)
        .op("CloseScreen", &LeaderBoard::CloseScreen)
        .op("SpawnAllPlayersData", &LeaderBoard::SpawnAllPlayersData);
}

}  // namespace sc
