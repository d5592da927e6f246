#pragma once
// The leaderboard of made-up players: each fill adds `totalPlayers` rows of the row template
// under the scrolling container, named from the name lists of the leaderboard's data asset.

#include <random>
#include <string>
#include <vector>

#include "core/base_component.h"
#include "platform/engine/template.h"
#include "platform/ui/text.h"

namespace sc {

class LeaderBoardItem final : public BaseComponent {
public:
    Ref<Text> playerName;
    void SetItemData(const std::string& name);
    static void Describe(Fields<LeaderBoardItem>& f);
};

class LeaderBoard final : public BaseComponent {
public:
    static inline Ref<LeaderBoard> instance;
    std::string LeaderBoardData = "menus/leaderboard_names.json";
    TemplateRef leaderBoardItem;
    Ref<Transform> contentPanel;
    std::vector<Ref<LeaderBoardItem>> PlayersInfo;
    int totalPlayers = 50;

    void Awake() override;
    void ShowLeaderBoard();
    void SpawnAllPlayersData();

    static void Describe(Fields<LeaderBoard>& f);

private:
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace sc
