/*
 * Pairs each text member's name with a pointer to that member, in the struct's declaration order,
 * and takes the count from the array's size so an added row counts itself.
 */
#include "car_definition.h"

namespace qv {

// #f spells the member's name, so QV_FIELD(grip) gives {"grip", &CarDefinition::grip} and the two
// cannot drift apart.
#define QV_FIELD(f) {#f, &CarDefinition::f}
const TextField kTextFields[] = {
    QV_FIELD(Name),           QV_FIELD(Author),         QV_FIELD(acceleration),
    QV_FIELD(enginefriction), QV_FIELD(viscosity),      QV_FIELD(nonslidesector),
    QV_FIELD(slidebraking),   QV_FIELD(slidedeceleration), QV_FIELD(braking),
    QV_FIELD(steering),       QV_FIELD(elasticity),     QV_FIELD(grip),
    QV_FIELD(weight),         QV_FIELD(mask),           QV_FIELD(mask_x),
    QV_FIELD(mask_y),         QV_FIELD(mask_w),         QV_FIELD(mask_h),
    QV_FIELD(image),          QV_FIELD(image_x),        QV_FIELD(image_y),
    QV_FIELD(image_w),        QV_FIELD(image_h),        QV_FIELD(image_s),
    QV_FIELD(tire_y1x1),      QV_FIELD(tire_y1x2),      QV_FIELD(tire_y2x1),
    QV_FIELD(tire_y2x2),      QV_FIELD(enginesample),
};
#undef QV_FIELD
const int kTextFieldCount = sizeof(kTextFields) / sizeof(kTextFields[0]);

}  // namespace qv
