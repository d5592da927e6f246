#pragma once
// The leaderboard screen of made-up players: each fill adds `totalPlayers` rows of the row
// template under the scrolling container, one under the other, named from the name lists of the
// leaderboard's data asset. The screen fills itself the first time it opens and shows the
// player's own row (the profile's name) below the list.

#include <random>
#include <string>
#include <vector>

#include "menus/menu_panel.h"
#include "platform/engine/template.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace sc {

class LeaderBoardItem final : public BaseComponent {
public:
    Ref<Text> playerName;
    Ref<Text> rank;  ///< the row's place, "1." for the first
    void SetItemData(const std::string& name);
    static void Describe(Fields<LeaderBoardItem>& f);
};

class LeaderBoard final : public MenuPanel {
public:
    static inline Ref<LeaderBoard> instance;
    std::string LeaderBoardData = "menus/leaderboard_names.json";
    TemplateRef leaderBoardItem;
    Ref<Transform> contentPanel;
    std::vector<Ref<LeaderBoardItem>> PlayersInfo;
    int totalPlayers = 50;
    Ref<Text> playerRow;  ///< the player's own row
    Ref<ScrollView> scrollView;  ///< the arrows and the d-pad scroll it
    float rowHeight = 72;  ///< reference pixels from one row to the next

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void enableThis() override;
    /// The screen's own back button: back to the screen below.
    void CloseScreen();
    void ShowLeaderBoard();
    void SpawnAllPlayersData();

    static void Describe(Fields<LeaderBoard>& f);

private:
    /// Row `index` under the one before it, with its place.
    void PlaceRow(GameObject& row, std::size_t index) const;

    std::mt19937 random_{std::random_device{}()};
};

}  // namespace sc
