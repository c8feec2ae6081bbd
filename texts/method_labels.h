// The calculation methods as the place dialog's list shows them.
#pragma once

#include <cstddef>
#include <iterator>

#include "platform/base/cp1256.h"
#include "prayer/world/world_times.h"

namespace vancal {

// One a method, in the order of world::Method.
// clang-format off
inline constexpr platform::Cp1256Text<48> MethodLabels[] = {
    /* muslim-world-league */    u8"رابطة العالم الإسلامي",
    /* egyptian */               u8"الهيئة المصرية العامة للمساحة",
    /* karachi */                u8"جامعة العلوم الإسلامية بكراتشي",
    /* umm-al-qura */            u8"أم القرى، مكة المكرمة",
    /* dubai */                  u8"دبي",
    /* moonsighting-committee */ u8"لجنة رؤية الهلال",
    /* north-america */          u8"الجمعية الإسلامية لأمريكا الشمالية",
    /* kuwait */                 u8"الكويت",
    /* qatar */                  u8"قطر",
    /* singapore */              u8"سنغافورة",
    /* tehran */                 u8"معهد الجيوفيزياء بطهران",
    /* turkey */                 u8"رئاسة الشؤون الدينية بتركيا",
    /* jakim */                  u8"إدارة التنمية الإسلامية بماليزيا",
    /* kemenag */                u8"وزارة الشؤون الدينية بإندونيسيا",
};
// clang-format on

static_assert(std::size(MethodLabels) == world::MethodCount, "each method has one label");

// Each label is set and differs from the others, so no two lines of the list read alike.
consteval bool MethodLabelsDiffer() {
    for (std::size_t i = 0; i < std::size(MethodLabels); ++i) {
        if (MethodLabels[i].size() == 0) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (MethodLabels[j].view() == MethodLabels[i].view()) return false;
        }
    }
    return true;
}
static_assert(MethodLabelsDiffer());

}  // namespace vancal
