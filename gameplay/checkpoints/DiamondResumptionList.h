#pragma once
// Something that brings taken diamonds back when the line revives (the crowns). A diamond hands
// itself to every one in the scene when it is taken; the keeper decides which to resume.
namespace Veltor {

class Diamond;

class DiamondResumptionList {
 public:
  virtual ~DiamondResumptionList() = default;
  // Appends the diamond to the keeper's diamondResumptions.
  virtual void AddDiamondResumption(Diamond& diamond) = 0;
};

}  // namespace Veltor
