# The Java side's two build needs: jni.h (the JDK's include folder on Linux, for the x86-64 and the
# arm64 build alike; the NDK's own on Android) and the C headers of the native methods, made by
# `javac -h` from the Java declarations of the helper classes. A native whose C++ signature drifts
# from its Java declaration then fails to compile.

# Debian's JDK unless the caller names another (JAVA_HOME): another JDK on the path would give other
# headers than the ones CI builds with.
if(NOT ANDROID AND NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  foreach(candidate /usr/lib/jvm/java-17-openjdk-amd64 /usr/lib/jvm/java-17-openjdk-arm64)
    if(EXISTS "${candidate}/include/jni.h")
      set(JAVA_HOME "${candidate}")
      break()
    endif()
  endforeach()
endif()
# Only the headers are required: the arm64 cross build has no arm64 JVM to link (JNI_JVM_FOUND
# says whether the JVM test can be built).
find_package(JNI REQUIRED)
# javac runs on the build machine, for the Android build too.
find_package(Java 11 REQUIRED COMPONENTS Development)

# Every declaration file, so adding a helper class is adding its .java file.
set(QUIVERLINE_JNI_HEADERS_DIR ${CMAKE_BINARY_DIR}/jni-headers)
file(GLOB QUIVERLINE_JAVA_DECLARATIONS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/java/declarations/com/kelvra/*.java)
set(jni_headers)
foreach(declaration ${QUIVERLINE_JAVA_DECLARATIONS})
  get_filename_component(class_name ${declaration} NAME_WE)
  list(APPEND jni_headers ${QUIVERLINE_JNI_HEADERS_DIR}/com_kelvra_${class_name}.h)
endforeach()
set(jni_stamp ${CMAKE_BINARY_DIR}/jni-headers.stamp)
# The folder is made anew each time, so the header of a removed class cannot linger; javac writes
# a header only for a class with native methods, hence the stamp as the output.
add_custom_command(OUTPUT ${jni_stamp}
  BYPRODUCTS ${jni_headers}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUIVERLINE_JNI_HEADERS_DIR} ${CMAKE_BINARY_DIR}/jni-declarations
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUIVERLINE_JNI_HEADERS_DIR}
  COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -encoding UTF-8
          -h ${QUIVERLINE_JNI_HEADERS_DIR} -d ${CMAKE_BINARY_DIR}/jni-declarations ${QUIVERLINE_JAVA_DECLARATIONS}
  COMMAND ${CMAKE_COMMAND} -E touch ${jni_stamp}
  DEPENDS ${QUIVERLINE_JAVA_DECLARATIONS}
  COMMENT "Writing the native methods' headers of the Java helper classes"
  VERBATIM)
add_custom_target(ql_jni_headers DEPENDS ${jni_stamp})
file(MAKE_DIRECTORY ${QUIVERLINE_JNI_HEADERS_DIR})
