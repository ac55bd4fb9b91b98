#pragma once
// Bullet is not warning-clean under our flags; everything it declares is kept behind this header.
#pragma GCC system_header
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
