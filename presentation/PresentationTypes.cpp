/*
 * Enters enum value names and component types into the engine's registries under fixed strings.
 * The sequencer tracks go first, then three enums, then fourteen components. A new component needs
 * its header included above and a line of its own in the list.
 */
#include "presentation/PresentationTypes.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "presentation/ActiveStart.h"
#include "presentation/AnimationType.h"
#include "presentation/AnimatorStart.h"
#include "presentation/Axis.h"
#include "presentation/FollowTo.h"
#include "presentation/MovingPosMax.h"
#include "presentation/PositionAnimation.h"
#include "presentation/RotateRotMax.h"
#include "presentation/RotationAnimation.h"
#include "presentation/ScaleAnimation.h"
#include "presentation/ScaleMax.h"
#include "presentation/SelfRotating.h"
#include "presentation/SelfRotating2.h"
#include "presentation/SimpleMove.h"
#include "presentation/TransformAnimation.h"
#include "presentation/TransformAnimation2.h"
#include "presentation/sequencer/SequencerTracks.h"

namespace Veltor {

void RegisterPresentationTypes() {
  SequencerTracks::Register();
  using engine::EnumNames;
  using engine::TypeRegistry;
  EnumNames::Register<AnimationType>(
      {{"Position", AnimationType::Position}, {"Rotation", AnimationType::Rotation}, {"Scale", AnimationType::Scale}});
  EnumNames::Register<Axis>({{"x", Axis::x}, {"y", Axis::y}, {"z", Axis::z}});
  // The strings are upper case here and lower case for Axis, following each enum's own spelling.
  EnumNames::Register<SimpleMove::Angles>(
      {{"X", SimpleMove::Angles::X}, {"Y", SimpleMove::Angles::Y}, {"Z", SimpleMove::Angles::Z}});

  TypeRegistry::Register<PositionAnimation>("PositionAnimation");
  TypeRegistry::Register<RotationAnimation>("RotationAnimation");
  TypeRegistry::Register<ScaleAnimation>("ScaleAnimation");
  // KindName of these three returns the same strings for log messages, so a rename has to change
  // both places. Their base MaxAnimation is abstract, cannot be created by itself and is left out.
  TypeRegistry::Register<MovingPosMax>("MovingPosMax");
  TypeRegistry::Register<RotateRotMax>("RotateRotMax");
  TypeRegistry::Register<ScaleMax>("ScaleMax");
  TypeRegistry::Register<TransformAnimation>("TransformAnimation");
  TypeRegistry::Register<TransformAnimation2>("TransformAnimation2");
  TypeRegistry::Register<SimpleMove>("SimpleMove");
  TypeRegistry::Register<SelfRotating>("SelfRotating");
  TypeRegistry::Register<SelfRotating2>("SelfRotating2");
  TypeRegistry::Register<FollowTo>("FollowTo");
  TypeRegistry::Register<ActiveStart>("ActiveStart");
  TypeRegistry::Register<AnimatorStart>("AnimatorStart");
}

}  // namespace Veltor
