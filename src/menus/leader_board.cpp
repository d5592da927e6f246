#include "menus/leader_board.h"

#include "menus/made_up_players.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace sc {

void LeaderBoardItem::SetItemData(const std::string& name) {
    if (playerName) playerName->text = name;
}

void LeaderBoardItem::Describe(Fields<LeaderBoardItem>& f) {
    f.add("playerName", &LeaderBoardItem::playerName);
}

void LeaderBoard::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void LeaderBoard::ShowLeaderBoard() { gameObject().SetActive(true); }

void LeaderBoard::SpawnAllPlayersData() {
    const LeaderBoardNames names = LeaderBoardNames::Load(LeaderBoardData);
    const std::vector<std::string> players = MadeUpPlayers(names, totalPlayers, random_);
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
        PlayersInfo[first + i]->SetItemData(players[i]);
    }
}

void LeaderBoard::Describe(Fields<LeaderBoard>& f) {
    f.add("LeaderBoardData", &LeaderBoard::LeaderBoardData)
        .add("leaderBoardItem", &LeaderBoard::leaderBoardItem)
        .add("contentPanel", &LeaderBoard::contentPanel)
        .add("totalPlayers", &LeaderBoard::totalPlayers);
    f.op("ShowLeaderBoard", &LeaderBoard::ShowLeaderBoard)
        .op("SpawnAllPlayersData", &LeaderBoard::SpawnAllPlayersData);
}

}  // namespace sc
