<g fill="#ffffff" opacity="0.8" stroke="{{OUTLINE}}" stroke-width="0.8">
<path d="M {{F*8+10}} 112 q 6 -6 12 0 q -6 -2 -12 0 Z M {{F*8+120}} 126 q 6 -6 12 0 q -6 -2 -12 0 Z M {{F*8+220}} 140 q 8 -8 16 0 q -8 -2 -16 0 Z M {{F*8+60}} 156 q 8 -8 16 0 q -8 -2 -16 0 Z"/>
</g>
