# Makes the MSI (run with cmake -P from packaging/windows/CMakeLists.txt):
# wixl writes it from the staged files, finish_msi.py puts in the Russian
# names, the package code and the dates. The same sources give the same
# bytes:
#  - the product code is a name-based UUID (SHA-1) of the version in the
#    upgrade code's namespace: one per version, whoever builds it;
#  - the package code, of the same kind, of everything the MSI is made of,
#    so that another MSI never has this one's;
#  - the files, their times and the summary's times are SOURCE_DATE_EPOCH.
# Variables: WIXL, PYTHON, FINISH, WXS, STAGE (the staged folder), ICON,
# OUTPUT, VERSION, NAME (Latin), TITLE (Russian), UPGRADE_CODE, HELP_LINK,
# EPOCH, WORK (a scratch folder).
string(UUID product_code NAMESPACE ${UPGRADE_CODE} NAME "product ${VERSION}" TYPE SHA1 UPPER)

# The files as the MSI holds them, each stamped with the release's time,
# which the cabinet keeps.
file(REMOVE_RECURSE ${WORK})
file(COPY ${STAGE}/ DESTINATION ${WORK}/files)
configure_file(${ICON} ${WORK}/veldran-quiz.ico COPYONLY)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${WORK}/files ${WORK}/files/*)
list(SORT files)
set(contents "${VERSION}\n${NAME}\n${TITLE}\n${HELP_LINK}\n")
file(SHA256 ${WXS} hash)
string(APPEND contents "wxs ${hash}\n")
file(SHA256 ${ICON} hash)
string(APPEND contents "icon ${hash}\n")
foreach(file IN LISTS files)
  file(SHA256 ${WORK}/files/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
endforeach()
string(SHA256 contents_hash "${contents}")
string(UUID package_code NAMESPACE ${UPGRADE_CODE} NAME "package ${contents_hash}" TYPE SHA1
       UPPER)
execute_process(COMMAND touch --date=@${EPOCH} ${files}
                WORKING_DIRECTORY ${WORK}/files COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND touch --date=@${EPOCH} ${WORK}/veldran-quiz.ico COMMAND_ERROR_IS_FATAL ANY)

execute_process(
  COMMAND ${WIXL} --arch x64 --output ${OUTPUT}.new
          -D Version=${VERSION} -D Name=${NAME} -D Files=files -D Icon=veldran-quiz.ico
          -D ProductCode=${product_code} -D UpgradeCode=${UPGRADE_CODE} -D HelpLink=${HELP_LINK}
          ${WXS}
  WORKING_DIRECTORY ${WORK} COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${PYTHON} ${FINISH} ${OUTPUT}.new ${TITLE} ${TITLE} ${NAME}
          "The veldran-quiz developers" "x64;1049" "{${package_code}}" ${EPOCH}
  COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${OUTPUT}.new ${OUTPUT})
file(REMOVE_RECURSE ${WORK})
