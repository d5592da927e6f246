#pragma once
// The game's random decisions expressed in percent: a yes/no draw against a percentage, and the
// choice of one entry from a list of weights (percentages, or weights relative to each other).
// Every draw takes an integer from 1 to 100 (or 1 to In) from the engine's one random stream.

#include <vector>

#include "core/base_component.h"

namespace sc {

class ProbabilitiesController final : public BaseComponent {
public:
    std::vector<float> cumulativeProbability;  ///< running sums of the last percentage list
    std::vector<float> cumulativeByRarity;     ///< running sums of the last rarity list, to 100

    /// True with a chance of `itemProbability` percent.
    static bool ValidateItemProbability(int itemProbability);
    /// As above with the draw given, 1..100: what a test checks.
    static bool ValidateItemProbability(int itemProbability, int draw);

    /// Fills cumulativeProbability; false (logged) once a running sum passes 100.
    bool MakeCumulativeProbability(const std::vector<float>& probability);
    /// Index drawn by the weights in percent, or -1 when they pass 100 or none covers the draw.
    int GetItemByProbability(const std::vector<float>& probability);
    int GetItemByProbability(const std::vector<float>& probability, int draw);

    /// 100 divided by the sum of the weights; 0 when the sum is not above 0.
    static float GetprobabilityByRarityModifer(const std::vector<float>& probabilityRarity);
    void MakeCumulativeByProbabilityRarity(const std::vector<float>& probabilityRarity);
    /// Index drawn by weights relative to each other, or -1 when they sum to 0 or less.
    int GetItemByProbabilityRarity(const std::vector<float>& probabilityRarity);
    int GetItemByProbabilityRarity(const std::vector<float>& probabilityRarity, int draw);

    /// True with a chance of 1 in `In`; false for `In` below 1.
    static bool OneInProbability(int In);
    /// True with a chance of `chance` in `In`; false for `In` below 1.
    static bool ChanceInProbability(int In, int chance);

    static void Describe(Fields<ProbabilitiesController>& f) {
        f.add("cumulativeProbability", &ProbabilitiesController::cumulativeProbability)
            .add("cumulativeByRarity", &ProbabilitiesController::cumulativeByRarity);
    }
};

}  // namespace sc
