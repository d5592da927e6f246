/*
 * Turns lists of weights into running sums and picks the first entry whose sum reaches a random
 * draw. The percentage path takes weights as they are and can end without a choice, while the
 * rarity path first scales them to a total of 100. Overloads that take `draw` hold the logic, or
 * share it, so that a result can be reproduced without the random stream. Each pick rebuilds the
 * member list of sums it uses.
 */
#include "level/probabilities_controller.h"

#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace sc {
namespace {

int DrawPercent() { return Random::Range(1, 101); }

// First index whose running sum covers the draw, or -1.
int FirstCovering(const std::vector<float>& sums, int draw) {
    // Weights 20, 0 and 30 give sums 20, 20 and 50: a draw of 20 picks index 0, 21 picks index 2,
    // and 51 finds nothing. An entry of weight 0 is not picked, as its sum adds nothing to the one
    // before.
    for (size_t i = 0; i < sums.size(); ++i)
        if (float(draw) <= sums[i]) return int(i);
    return -1;
}

}  // namespace

bool ProbabilitiesController::ValidateItemProbability(int itemProbability) {
    return ValidateItemProbability(itemProbability, DrawPercent());
}

bool ProbabilitiesController::ValidateItemProbability(int itemProbability, int draw) {
    const float r = float(draw);
    Log::Info("Validating probability {0} : rnd = {1}", itemProbability, r);
    // With draws from 1 to 100, a probability of 0 never passes and 100 always does.
    return r <= float(itemProbability);
}

bool ProbabilitiesController::MakeCumulativeProbability(const std::vector<float>& probability) {
    cumulativeProbability.clear();
    float sum = 0;
    for (float weight : probability) {
        sum += weight;
        // Stored before the limit is tested, so after a failure the list ends with the sum that
        // passed 100.
        cumulativeProbability.push_back(sum);
        if (sum > 100) {
            Log::Error("Probabilities exceed 100%");
            return false;
        }
    }
    return true;
}

int ProbabilitiesController::GetItemByProbability(const std::vector<float>& probability) {
    if (!MakeCumulativeProbability(probability)) return -1;
    return FirstCovering(cumulativeProbability, DrawPercent());
}

int ProbabilitiesController::GetItemByProbability(const std::vector<float>& probability, int draw) {
    if (!MakeCumulativeProbability(probability)) return -1;
    return FirstCovering(cumulativeProbability, draw);
}

float ProbabilitiesController::GetprobabilityByRarityModifer(const std::vector<float>& probabilityRarity) {
    float sum = 0;
    for (float weight : probabilityRarity) sum += weight;
    // Weights 1, 1 and 2 give a factor of 25 and so the sums 25, 50 and 100.
    return sum > 0 ? 100 / sum : 0;
}

void ProbabilitiesController::MakeCumulativeByProbabilityRarity(
    const std::vector<float>& probabilityRarity) {
    cumulativeByRarity.clear();
    const float k = GetprobabilityByRarityModifer(probabilityRarity);
    float sum = 0;
    for (float weight : probabilityRarity) {
        sum += k * weight;
        cumulativeByRarity.push_back(sum);
    }
}

int ProbabilitiesController::GetItemByProbabilityRarity(const std::vector<float>& probabilityRarity) {
    return GetItemByProbabilityRarity(probabilityRarity, DrawPercent());
}

int ProbabilitiesController::GetItemByProbabilityRarity(const std::vector<float>& probabilityRarity,
                                                        int draw) {
    MakeCumulativeByProbabilityRarity(probabilityRarity);
    // Needed before the fallback below: weights 1 and -2 have no usable total, yet the fallback
    // would pick index 0.
    if (GetprobabilityByRarityModifer(probabilityRarity) <= 0) return -1;
    const int found = FirstCovering(cumulativeByRarity, draw);
    if (found >= 0) return found;
    // Rounding can leave the last sum a hair below 100: the draw belongs to the last entry that
    // has a weight.
    for (size_t i = probabilityRarity.size(); i-- > 0;)
        if (probabilityRarity[i] > 0) return int(i);
    return -1;
}

bool ProbabilitiesController::OneInProbability(int In) {
    // The range test comes first, so an `In` below 1 uses up no random number.
    return In >= 1 && Random::Range(1, In + 1) == 1;
}

bool ProbabilitiesController::ChanceInProbability(int In, int chance) {
    // With `In` 4 and `chance` 3, draws 1 to 3 of 4 succeed.
    return In >= 1 && Random::Range(1, In + 1) <= chance;
}

}  // namespace sc
